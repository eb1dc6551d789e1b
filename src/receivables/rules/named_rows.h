#pragma once

#include "store/query.h"

namespace kevra {

/// Every field of a table that has a `ctmno`, with the customer's `ctmname`.
Query withCustomerName(const Table& table);
/// The same for a receipt, deposit or refund, with `salesname` and `deptname` too.
Query withNames(const Table& documents);

} // namespace kevra
