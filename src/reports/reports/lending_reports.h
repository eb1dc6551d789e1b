#pragma once

#include "report/engine/report.h"
#include "shell/context.h"

namespace kevra {

// Reports over the issue lines. `tradeqty` was lent, `retqty` has come back and `nqty` is still out.

/// By item, for a store and classes.
Report pgdrtoutp(Context& context, const Row& criteria);
/// The lines still out, by the day they are expected back.
Report pgrtoutp(Context& context, const Row& criteria);
/// By item, and by customer, for a staff member, department and document kind.
Report prtoutptot1(Context& context, const Row& criteria);
Report prtoutptot2(Context& context, const Row& criteria);

} // namespace kevra
