#pragma once

#include "framework/report/engine/report.h"
#include "shell/context.h"

namespace kevra {

/// What is owed to the supplier of a `sup` row for one accounts month: the balance of earlier months, then the lines of
/// the month's open purchases and unsettled returns. `clsmark` is "u" on the opening row and "a" on a return's lines.
Report supplierStatement(Context& context, const Row& supplier, const QString& month);

} // namespace kevra
