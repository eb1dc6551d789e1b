#pragma once

#include <QString>
#include <Qt>

class QPainter;
class QRectF;

namespace kevra {

/// The text wrapped to the box's width in as many lines as its height holds, the last cut with "…" when more
/// would follow. A tile's name then never runs over its price, however small the display.
QStringList fittedLines(const QFont& font, const QString& text, qreal width, qreal height);

/// The font, a step smaller at a time down to `least` of its size, whose lines hold the whole text in the box; the
/// smallest when even that cannot, whose last line then ends with "…". A tile that must show all it holds, such as a
/// name that ends in a model code, draws with it.
QFont fittingFont(QFont font, const QString& text, qreal width, qreal height, qreal least = 2.0 / 3);

/// Draws those lines, aligned in the box.
void drawFittedText(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text);

} // namespace kevra
