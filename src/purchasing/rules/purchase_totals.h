#pragma once

#include "shell/settings.h"
#include "store/row.h"

// Each of these serves goods received and purchase returns alike.

namespace kevra {

/// The document's rate, where 0 counts as 1.
Decimal exchangeRate(const Row& header);
Decimal exchangeRate(const Decimal& typed);
bool pricesIncludeTax(const Row& header);
Decimal withoutTax(const Decimal& amount);

Decimal purchaseLineAmount(const Row& line, const Decimals& decimals);
void updateSubtotal(Row& header, const Rows& lines, const Settings& settings);
/// The subtotal, with the tax and total that follow from it while the lines are entered.
void addUpLines(Row& header, const Rows& lines, const Settings& settings);
/// The tax by the tax kind, and the total. Where tax may be typed, one that is not 0 stands.
void updateTax(Row& header, const Settings& settings);
void updateTotal(Row& header);
void applyTaxRate(Row& header, const Decimal& percent);
/// Takes the tax out of every price and shows it as the tax of a triplicate invoice.
void separateTax(Row& header, Rows& lines, const Settings& settings);

} // namespace kevra
