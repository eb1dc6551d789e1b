#pragma once

#include "rental/rules/rental_settings.h"
#include "store/row.h"

namespace kevra {

/// The document kind of the contracts that the front desk writes.
inline constexpr char FrontDeskKind[] = "前台收銀";

/// Pricing quantity times unit price, rounded to the amount decimals.
Decimal lineAmount(const Row& line, const Decimals& decimals);
/// Each line is rounded before it is added.
Decimal contractAmount(const Rows& lines, const Decimals& decimals);

/// Sets `tax` and `tamount` from the contract's `amount` and `taxmark`.
void recalculateTax(Row& contract, TaxEntry entry);
/// Sets `amount`, `tax` and `tamount` as a save does. A front-desk contract whose amount stays keeps its tax, which
/// the front desk rounds to the amount decimals.
void totalContract(Row& contract, const Rows& lines, const Settings& settings);

/// "三聯", "二聯", "零稅" or empty.
QString taxName(TaxKind kind);

} // namespace kevra
