#pragma once

#include "report/engine/report.h"
#include "shell/context.h"

namespace kevra {

/// The voucher as stored, with its item names; none without lines.
Report voucherPrint(Context& context, const Row& criteria);

// Over the voucher lines of a period, by their date.
/// Every line, with the names of its item and customer.
Report periodLines(Context& context, const Row& criteria);
/// Income and expense per item.
Report periodTotals(Context& context, const Row& criteria);
/// The balance brought forward, then every line with the balance after it.
Report cashBook(Context& context, const Row& criteria);
/// The same with a row for each day.
Report dailyCashBook(Context& context, const Row& criteria);
/// Income and expense per item, with the balance so far.
Report incomeStatement(Context& context, const Row& criteria);

/// The income, or the expense, of each item in the twelve months of a year.
enum class Side { Income, Expense };
Report monthlyAnalysis(Context& context, const Row& criteria, Side side);

} // namespace kevra
