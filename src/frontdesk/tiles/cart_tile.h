#pragma once

#include "frontdesk/rules/cashier_goods_pages.h"

#include <QFrame>

#include <array>

class QLabel;

namespace kevra {

class Screen;

struct CartSlot {
    QString goodno; ///< blank: the slot is free
    QString goodname;
    QString photopath;
    Decimal quantity;
};

/// The host's ten slots of goods picked for a later use, packed from the first.
using SelectionCart = std::array<CartSlot, 10>;

/// Closes the gaps and puts the item last with a quantity of 1, the quantities set before kept. False, and the
/// cart unchanged, when all ten slots are taken. An item already in the cart takes a further slot.
bool addToCart(SelectionCart& cart, const CartSlot& item);

/// A goods tile that does not sell: a touch puts its item into the host's cart, a right click opens the goods
/// master on it, with the rights of the master's own menu cell.
class CartTile : public QFrame {
public:
    CartTile(Screen& host, SelectionCart& cart);

    const TileItem& item() const { return m_item; }
    void setItem(TileItem item, int priceDecimals);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void add();
    void openMaster();

    Screen& m_host;
    SelectionCart& m_cart;
    TileItem m_item;
    QLabel* m_price;
    QLabel* m_picture;
    QLabel* m_code;
    QLabel* m_name;
};

} // namespace kevra
