#pragma once

#include "report/engine/report.h"
#include "shell/context.h"

namespace kevra {

/// Code and name of the customers in the range; each gets a statement, even with nothing to bill.
Query billedCustomers(const Row& criteria);

/// The period's contracts with a balance, line by line, and one row for what earlier contracts still owe.
/// A contract's amounts stand on its last row only. The named sums are in the home currency.
Report billingStatement(Context& context, const Row& criteria, const Row& customer);

} // namespace kevra
