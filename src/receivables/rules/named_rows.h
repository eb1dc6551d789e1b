#pragma once

#include "store/query.h"

namespace kevra {

/// The field of that table which is named like this one.
const Column& fieldOf(const Table& table, const Column& like);

/// Every field of a table that has a `ctmno`, with the customer's `ctmname`.
Query withCustomerName(const Table& table);
/// The same for a receipt, deposit or refund, with `salesname` and `deptname` too.
Query withNames(const Table& documents);

} // namespace kevra
