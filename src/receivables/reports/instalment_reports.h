#pragma once

#include "report/engine/report.h"
#include "shell/context.h"

namespace kevra {

/// Code and name of the customers with an open instalment in the period.
Query customersWithInstalmentsDue(const Row& criteria);
Report instalmentStatement(Context& context, const Row& criteria, const Row& customer);

/// For each customer what is open before (N1), in (N2 in full, N3 open) and after (N4, N5) the period; N6 is due now.
Report instalmentTotals(Context& context, const Row& criteria);
Report instalmentsOfPeriod(Context& context, const Row& criteria);
Report instalmentWriteOffs(Context& context, const Row& criteria);

} // namespace kevra
