#pragma once

#include "report/engine/report.h"
#include "shell/context.h"

namespace kevra {

/// By supplier: the amounts and taxes of goods received and sent back, each in its own currency.
Report pinptot(Context& context, const Row& criteria);
/// By item: quantities, and in `saleprice` the amount in local currency. Returns count against them.
Report ptdayi(Context& context, const Row& criteria);

} // namespace kevra
