#pragma once

#include "base/error.h"
#include "report/engine/page.h"
#include "report/engine/value_format.h"

#include <QMarginsF>
#include <QStringList>

namespace kevra {

// A layout as plain data; docs/layouts.md describes its language. Lengths are millimetres, and each `line` is
// the line of the file that a message should name.

enum class ElementKind { Text, Rule, Box, Picture, Barcode };
enum class Symbology { Code128, Code39, Ean, Qr };

enum class Fit {
    OneLine, ///< Centred in the height of the box, and shrunk to its width.
    Wrap,    ///< Wrapped from the top of the box, and shrunk until every line fits.
    Grow,    ///< Wrapped, pushing down whatever lies beneath.
};

struct Element {
    ElementKind kind = ElementKind::Text;
    QRectF box;      ///< From the top left corner of the band.
    QString content; ///< Text with {expressions}: the words, the picture's path or the barcode's data.
    Font font;
    Align align = Align::Auto; ///< Auto puts numbers right and all else left.
    Fit fit = Fit::OneLine;
    ValueFormat format;
    bool blankWhenZero = false;
    QString whenBlank; ///< Printed in place of nothing.
    bool once = false; ///< Left out while it repeats the row before.
    QString onceKey;   ///< With `once`: the expression that is compared in place of the content.
    QRgb colour = Black;
    QRgb fill = NoColour;
    double stroke = 0.2;
    bool dashed = false;
    Symbology symbology = Symbology::Code128;
    QString when;
    int line = 0;

    bool hasContent() const { return kind != ElementKind::Rule && kind != ElementKind::Box; }
};

/// Bands of one kind print one beneath the other, in the order of the list.
struct Band {
    BandKind kind = BandKind::Detail;
    int group = 0; ///< Of a group head or foot: the index into Layout::groups.
    double height = 0;
    bool repeats = false;   ///< A group head that is printed again on each further page.
    bool skipBlank = false; ///< Left out when none of its expressions gives anything to print.
    bool atBottom = false;  ///< Stands just above the page foot.
    QString when;
    std::vector<Element> elements;
    int line = 0;

    bool belongsToGroup() const { return kind == BandKind::GroupHead || kind == BandKind::GroupFoot; }
};

struct Group {
    QString key;
    bool newPage = false;
    bool restartsPages = false; ///< Begins a new page, which is page 1 again.
    int line = 0;
};

/// A name for an expression.
struct Definition {
    QString name;
    QString expression;
    int line = 0;
};

/// Each row fills one label.
struct Labels {
    int across = 1;
    QSizeF size;
    QSizeF gap{0, 0};
};

struct Layout {
    QString fileName;
    QString title; ///< What the files and windows made of it are called; may hold {expressions}.
    QSizeF paper{210, 297};
    QMarginsF margins{12, 12, 12, 10};
    Font font; ///< What an element starts with.
    std::optional<Labels> labels;
    std::vector<Definition> definitions;
    std::vector<Group> groups; ///< Outermost first.
    std::vector<Band> bands;

    /// A listing or document in the short form comes back expanded into bands. Throws LayoutError.
    static Layout parse(const QString& text, const QString& fileName);
    /// Always the long form.
    QString toText() const;

    double bodyWidth() const { return paper.width() - margins.left() - margins.right(); }
};

class LayoutError : public Error {
public:
    LayoutError(const QString& fileName, int line, const QString& reason)
        : Error(QString("報表格式檔 %1 第 %2 行:%3").arg(fileName, QString::number(line), reason))
    {
    }
};

/// The folder's `name.rpt`, matched without regard to case, or else the shipped layout.
Layout loadLayout(const QString& name, const QString& layoutFolder);
/// The file that loadLayout() reads; empty when there is none.
QString layoutPath(const QString& name, const QString& layoutFolder);
QStringList shippedLayouts();

} // namespace kevra
