#include "framework/touch/fitted_text.h"

#include <QPainter>
#include <QTextLayout>

namespace kevra {

namespace {

constexpr QChar Ellipsis(0x2026);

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

void drawFittedText(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text)
{
    painter.drawText(box, int(alignment), fittedLines(painter.font(), text, box.width(), box.height()).join(u'\n'));
}

} // namespace kevra
