#pragma once

#include <QAbstractButton>

class QPainter;

namespace kevra {

/// What the goods tiles share: a button that Tab reaches and that a touch, a click or Space presses once, standing
/// disabled and blank while it holds no item, on a rounded face that shows the focus, the press and the blank.
class TileButton : public QAbstractButton {
public:
    QSize minimumSizeHint() const override;

protected:
    TileButton();

    /// Enabled with the tip and the name for a tile that holds an item; else disabled, with no tip, named "空白".
    void showFilled(bool filled, const QString& tip, const QString& name);
    /// Draws the face and answers the frame inside which the tile draws its own.
    QRectF paintFace(QPainter& painter) const;
};

} // namespace kevra
