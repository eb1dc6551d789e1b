#pragma once

#include "frontdesk/menu/menu_order.h"

// The five promotion passes of the full menu, run on the line that a goods touch has just added.

namespace kevra {

enum class Refused { No, TimedSale, TimedPromotion };

/// The line a touch added, and where its further lines go.
struct TouchedLine {
    QString menu;
    int goods = 0;
    int batch = 0;
    int index = 0;      ///< of the line in the order
    Decimal nextLineNo; ///< for the add-on lines
};

/// The passes that the settings switch on, in their order. A refusal ends them.
Refused runPromotions(MenuStation& station, MenuOrder& order, TouchedLine& touched);

/// What of the goods' lines still counts towards a promotion: neither components, deleted, discount nor promoted
/// lines, nor lines that have qualified already.
Decimal qualifyingQuantity(const Lines& lines, const QString& menu, int goods, const Decimals& decimals);

} // namespace kevra
