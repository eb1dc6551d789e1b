#pragma once

#include "base/decimal.h"

#include <QFrame>

#include <functional>

class QLabel;
class QLineEdit;

namespace kevra {

/// What the host sets on a styled tile.
struct StyledItem {
    QString code; ///< goods number or barcode; blank for an empty tile
    QString name;
    Decimal price;
    quint32 colour = 16114104; ///< red + 256 × green + 65536 × blue
    QString fontSize;          ///< blank leaves the size as designed
    QString fontFace;          ///< blank leaves the face as designed
};

/// The unit-choice sale tile in a dress of its own: no picture, a background colour, and the name in a size and
/// face that the host sets per tile. An empty tile keeps its colour and shows nothing on it.
class StyledTile : public QFrame {
public:
    explicit StyledTile(std::function<void(const QString& code)> touched);

    const StyledItem& item() const { return m_item; }
    void setItem(StyledItem item, int priceDecimals);
    /// The host's switches: the name box follows the picture switch, as the tile has no picture.
    void setShown(bool picture, bool price);

    QSize sizeHint() const override { return {120, 72}; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refresh();

    std::function<void(const QString&)> m_touched;
    StyledItem m_item;
    int m_priceDecimals = 0;
    bool m_showsName = false;
    bool m_showsPrice = false;
    QFont m_designedFont;
    QLabel* m_label;
    QLineEdit* m_price;
    QLineEdit* m_name;
};

} // namespace kevra
