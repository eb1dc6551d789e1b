#pragma once

#include "frontdesk/tiles/tile_button.h"
#include "frontdesk/tiles/tile_face.h"

#include <functional>

namespace kevra {

/// A sale tile on a touch screen: picture or name, price box and name box, as its Refresh rule shows them. A touch,
/// a click or Space hands the tile's code to `touched`, once; an empty tile does nothing.
class SaleTileButton : public TileButton {
public:
    SaleTileButton(RefreshRule rule, std::function<void(const QString& code)> touched);

    /// The host sets these, then refreshes.
    TileShown& shown() { return m_shown; }
    void refresh(bool hostShowsPictures, bool hostShowsPrices, int priceDecimals);
    const TileFace& face() const { return m_face; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RefreshRule m_rule;
    TileShown m_shown;
    TileFace m_face;
    QString m_price;
    QPixmap m_picture;
};

} // namespace kevra
