#include "framework/touch/fitted_text.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

namespace kevra {

namespace {

constexpr QChar Ellipsis(0x2026);

/// Whether the lines hold every character of the text: wrapping drops the blanks it breaks at, and nothing else.
bool holdsWhole(const QStringList& lines, const QString& text)
{
    static const QRegularExpression blanks(R"(\s)");
    return lines.join(QString()).remove(blanks) == QString(text).remove(blanks);
}

} // namespace

QStringList fittedLines(const QFont& font, const QString& text, qreal width, qreal height)
{
    const QFontMetricsF metrics(font);
    const int room = std::max(1, int((height + metrics.leading()) / metrics.lineSpacing()));
    QString shown = text;
    shown.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(shown, font);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() + 1 < room) {
            lines << shown.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed();
            continue;
        }
        // The last line that fits takes the rest, cut to the width.
        QString rest = shown.mid(line.textStart()).trimmed();
        const bool more = rest.contains(QChar::LineSeparator);
        rest = rest.section(QChar::LineSeparator, 0, 0);
        lines << metrics.elidedText(more ? rest + Ellipsis : rest, Qt::ElideRight, width);
        break;
    }
    layout.endLayout();
    return lines;
}

QFont fittingFont(QFont font, const QString& text, qreal width, qreal height, qreal least)
{
    // In the unit the font was given in: a style may size it in pixels.
    const bool inPoints = font.pointSizeF() > 0;
    const qreal size = inPoints ? font.pointSizeF() : font.pixelSize();
    const qreal step = inPoints ? 0.5 : 1;
    for (qreal tried = size; tried - step >= size * least; tried -= step) {
        if (holdsWhole(fittedLines(font, text, width, height), text))
            break;
        if (inPoints)
            font.setPointSizeF(tried - step);
        else
            font.setPixelSize(int(tried - step));
    }
    return font;
}

void drawFittedText(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text)
{
    painter.drawText(box, int(alignment), fittedLines(painter.font(), text, box.width(), box.height()).join(u'\n'));
}

} // namespace kevra
