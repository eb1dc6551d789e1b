#pragma once

#include "shell/criteria.h"

// The boxes of the report windows, under the names by which the layouts print them.

namespace kevra {

// The options, numbered as their buttons are.
enum class YesNo { Yes = 1, No };
enum class StoreRowsLeftOut { WithoutStock = 1, Discontinued };
enum class PurchasePeriod { Dates = 1, AccountsMonths };
enum class UnitCost { Standard = 1, Average };

namespace criterion {
inline constexpr CodeRange months = rangeOf(inp::monthsec, "lcBmonth", "lcEmonth");

inline constexpr auto openLinesOnly = flagField("lcChk1");
inline constexpr auto purchasePeriod = intField("lnOpkey");
inline constexpr auto withReturns = flagField("llReturns");
inline constexpr auto unitCost = intField("lnCosttype");

// The three lists of the catalogue's stock.
inline constexpr CodeRange stockItems = rangeOf(goods::goodno, "xBeginno", "xEndno");
inline constexpr CodeRange stores = rangeOf(stock::stno, "xBstno", "xEstno");
inline constexpr DateRange rentalStarts{dateField("xBegindate"), dateField("xEnddate")};
inline constexpr ClassBoxes stockClasses{goods::kindno.as("cKindno"), goods::mkindno.as("cMkindno"),
                                         goods::skindno.as("cSkindno")};
inline constexpr auto printsZeroStock = intField("nOtype");
inline constexpr auto printsDiscontinued = intField("nOtype1");
inline constexpr auto storeRowsLeftOut = intField("nOptype");
inline constexpr auto withoutSubtotals = flagField("llSubtot");

} // namespace criterion

} // namespace kevra
