#pragma once

#include "report/engine/page.h"

#include <QFont>
#include <QHash>

#include <array>

namespace kevra {

/// Fonts are sized in these, and the painter scaled, so that a page is the same on every device.
inline constexpr double FontUnitsPerPoint = 10;

QString familyName(Family family);
/// Without kerning or ligatures: a text is as wide as its characters, and each glyph stands for one of them.
QFont toQFont(const Font& font);

/// Measures and breaks texts, in millimetres.
class Typesetter {
public:
    double width(QStringView line, const Font& font);
    /// The largest size, at most the font's own, at which the line fits.
    Font shrunk(QStringView line, Font font, double width);
    QString elided(const QString& line, const Font& font, double width);
    /// Puts SoftBreak where each line ends: in the fewest lines that fit, as even as they can be. Closing punctuation
    /// never begins a line, and a word is broken only where it is wider than the box.
    QString wrapped(const QString& text, const Font& font, double width);
    /// Where one line of a placed text stands.
    QRectF lineBox(const PlacedText& text, QStringView line, int index);

private:
    qsizetype fittingLength(QStringView text, const Font& font, double width);
    QString wrappedParagraph(QStringView text, const Font& font, double width);
    double advance(QStringView character, const Font& font);

    std::array<QHash<uint, double>, 4> m_advances; // in ems, for each face
};

} // namespace kevra
