#pragma once

#include "report/engine/report.h"
#include "shell/context.h"

namespace kevra {

/// Items with their stock, cost, list price and main supplier.
Report pgqty(Context& context, const Row& criteria);
/// The stock of each item in each store.
Report pdgqty(Context& context, const Row& criteria);
/// Items with `tqty`, the quantity of the contracts that start in a period.
Report pregqty(Context& context, const Row& criteria);

} // namespace kevra
