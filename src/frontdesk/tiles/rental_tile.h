#pragma once

#include "frontdesk/rules/cashier_goods_pages.h"
#include "frontdesk/tiles/tile_button.h"

#include <functional>

namespace kevra {

class Screen;

/// One item of a catalogue page on the cashier's screen: its name, word-wrapped, and its list price. A touch, a
/// click or Space on it adds a line of the item, once. An empty tile shows nothing and does nothing.
class RentalTile : public TileButton {
public:
    RentalTile(Screen& screen, std::function<void()> touched);

    const TileItem& item() const { return m_item; }
    void setItem(TileItem item, int priceDecimals);

    QSize sizeHint() const override;

    /// The name's lines as the tile draws them: all of it, in a smaller font where the tile is small.
    QStringList nameLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct NameBox {
        QFont font;
        QRectF box;
    };
    NameBox nameBox() const;

    Screen& m_screen;
    TileItem m_item;
    QString m_price;
};

} // namespace kevra
