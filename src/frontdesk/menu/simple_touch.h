#pragma once

#include "frontdesk/menu/menu_order.h"

// The item button of the simple menu: a touch adds the menu item to the order, with its quantity, flavours or
// weight, a set meal's fixed components and a paired promotion.

namespace kevra {

struct SimpleItemButton {
    QString name;
    Decimal price; ///< shown only: the line takes the item row's price
    QString menu;
    int item = 0;
    bool picture = false;
};

/// The item button that an item panel's slot stands for (`simpleItemsOf`).
SimpleItemButton simpleItemOf(const Row& slot, bool picture = false);

/// False when it ended early: the pad answered 0, or a read failed and left the order as it was.
bool touchSimpleItem(MenuStation& station, MenuOrder& order, const SimpleItemButton& button);

} // namespace kevra
