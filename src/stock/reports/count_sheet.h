#pragma once

#include "report/engine/report.h"
#include "shell/context.h"

namespace kevra {

namespace countSheetCriteria {
inline constexpr auto sheet = sgoods::tradeno.as("lcTradeno");
inline constexpr auto store = stock::stno.as("lcStno");
/// 1 the sheet to count on, 2 the sheet as counted.
inline constexpr auto form = intField("lnForm", 1);
/// 1 as entered, 2 store and item, 3 item and store, 4 brand, store and item, 5 brand, item and store.
inline constexpr auto order = intField("lnOrder", 1);
} // namespace countSheetCriteria

/// The layout of a form, and whether it groups by brand.
QString countSheetLayout(int form, bool byBrand);

/// The lines of one sheet in one store, exactly: a blank store prints the lines without a store.
Report countSheet(Context& context, const Row& criteria);

} // namespace kevra
