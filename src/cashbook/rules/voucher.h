#pragma once

#include "base/decimal.h"
#include "store/lines.h"

namespace kevra {

/// The last touches of a voucher before it is stored: lines without an item go, a line that was never numbered takes
/// the next free number, every line carries the voucher's number and date, and the totals are the sums of the lines.
void settleVoucher(Row& voucher, Lines& lines);

} // namespace kevra
