#pragma once

#include "report/engine/report.h"
#include "shell/context.h"

namespace kevra {

// Their amounts are those of StatisticsAmount: `saleprice` totals contract lines, `tamount` whole contracts.

/// By item and pricing unit, with the average price `baprice`.
Report pgrttotc(Context& context, const Row& criteria);
/// By customer, the largest first, ranked in `no`.
Report prenttot(Context& context, const Row& criteria);
/// By the staff member and the customer of each line.
Report prentstot(Context& context, const Row& criteria);
/// By the staff member of each contract and its customer's area.
Report psaresult(Context& context, const Row& criteria);
/// By item, against `tcost`: the pricing quantity at today's unit cost.
Report pprofit(Context& context, const Row& criteria);

} // namespace kevra
