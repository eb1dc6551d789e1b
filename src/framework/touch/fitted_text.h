#pragma once

#include <QString>
#include <Qt>

class QPainter;
class QRectF;

namespace kevra {

/// The text wrapped to the box's width in as many lines as its height holds, the last cut with "…" when more
/// would follow. A tile's name then never runs over its price, however small the display.
QStringList fittedLines(const QFont& font, const QString& text, qreal width, qreal height);

/// Draws those lines, aligned in the box.
void drawFittedText(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text);

} // namespace kevra
