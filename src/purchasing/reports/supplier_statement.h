#pragma once

#include "report/engine/report.h"
#include "shell/context.h"

namespace kevra {

/// The `sup` rows of the range. Throws Refusal when there are none.
Rows statementSuppliers(Database& database, const Row& criteria);

/// What is owed to the supplier of a `sup` row for one accounts month: the balance of earlier months, then the lines of
/// the month's open purchases and unsettled returns. `clsmark` is "u" on the opening row and "a" on a return's lines.
Report supplierStatement(Context& context, const Row& criteria, const Row& supplier);

} // namespace kevra
