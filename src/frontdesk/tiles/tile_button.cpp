/*
 * Gives the goods tiles their shared button: showFilled sets the enabled state from whether a tile
 * holds an item, and paintFace reads that state, with focus and press, to pick its colours.
 */
#include "frontdesk/tiles/tile_button.h"

#include "framework/forms/theme.h"

#include <QPainter>

namespace kevra {

TileButton::TileButton()
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setEnabled(false);
}

QSize TileButton::minimumSizeHint() const
{
    return {72, 56};
}

void TileButton::showFilled(bool filled, const QString& tip, const QString& name)
{
    setEnabled(filled);
    setToolTip(filled ? tip : QString());
    setAccessibleName(filled ? name : "空白");
    update();
}

QRectF TileButton::paintFace(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn in by one pixel, so the 2-pixel focus pen, centred on the edge, is not clipped.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(hasFocus() ? theme::Accent : theme::Line, hasFocus() ? 2 : 1));
    painter.setBrush(isDown() ? theme::CurrentRow : isEnabled() ? theme::Card : theme::ReadOnly);
    painter.drawRoundedRect(frame, 6, 6);
    return frame;
}

} // namespace kevra
