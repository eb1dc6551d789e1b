#pragma once

#include "frontdesk/menu/menu_order.h"

// The goods button of the full menu: a touch adds the goods to the order, with its size, tastes or set items, the
// customer's discount, the promotions and their add-ons.

namespace kevra {

/// What the kind button or the paging pair put on the goods button.
struct GoodsButton {
    QString goodno, goodname;
    Decimal price; ///< above 0 it replaces the goods' list price
    QString menu;
    int kind = 0;
    int goods = 0;
};

/// The goods button that a goods panel's slot stands for (`goodsOf`).
GoodsButton goodsButtonOf(const Row& slot);

/// False when the touch added nothing: a blank or stopped goods, no choice made, or a read that failed, after which
/// the order is as it was before the touch.
bool touchGoods(MenuStation& station, MenuOrder& order, const GoodsButton& button);

/// The goods button's price text.
QString goodsPriceText(const GoodsButton& button, const MenuCommon& common);

} // namespace kevra
