#pragma once

#include <QDate>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

namespace kevra {

// Lengths are millimetres from the top left corner of the paper; font sizes are points.

inline constexpr double MillimetresPerInch = 25.4;
inline constexpr double MillimetresPerPoint = MillimetresPerInch / 72;
inline constexpr QRgb Black = 0xff000000;
inline constexpr QRgb NoColour = 0;
/// Stands where the engine wrapped a text; the text's own line ends stay '\n'.
inline constexpr QChar SoftBreak = QChar::LineSeparator;

enum class Family : quint8 { Sans, Serif };
enum class Align : quint8 { Auto, Left, Center, Right };
enum class BandKind : quint8 { PageHead, GroupHead, Detail, GroupFoot, Summary, PageFoot };

struct Font {
    Family family = Family::Sans;
    bool bold = false;
    float size = 9;

    double em() const { return size * MillimetresPerPoint; }
    double lineHeight() const { return em() * 1.4; }
    friend auto operator<=>(const Font&, const Font&) = default;
};

/// A text that is already broken into lines. Its box is exactly as high as they are.
struct PlacedText {
    QRectF box;
    QString text;
    Font font;
    QRgb colour = Black;
    Align align = Align::Left;
    BandKind band = BandKind::Detail;
    bool isNumber = false;
    bool isContinued = false; ///< Of a group head that is printed again.
    QDate date;               ///< Valid when the text shows a date.

    QStringList lines() const { return QString(text).replace(SoftBreak, u'\n').split(u'\n'); }
    QString unwrapped() const { return QString(text).remove(SoftBreak); }
};

/// A rectangle; one without width or without height is a rule.
struct PlacedShape {
    QRectF box;
    double stroke = 0;
    QRgb colour = Black;
    QRgb fill = NoColour;
    bool dashed = false;

    bool isRule() const { return box.width() == 0 || box.height() == 0; }
};

struct PlacedPicture {
    QRectF box;
    QImage image;
    /// Each pixel is one module, to be drawn with sharp edges.
    bool isBarcode = false;
};

/// Shapes lie beneath pictures, and pictures beneath texts.
struct Page {
    std::vector<PlacedShape> shapes;
    std::vector<PlacedPicture> pictures;
    std::vector<PlacedText> texts;
};

} // namespace kevra
