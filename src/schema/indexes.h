#pragma once

#include "store/expr.h"

namespace kevra {

/// What a contract still owes as stored: its total less what was paid on it and its discount.
Expr contractBalance();
/// A contract that still owes, or was overpaid. An index holds these by customer, so that a customer's unpaid total
/// does not read the settled contracts, which grow without end.
Expr contractIsOpen();

/// The tags of a table, then an index on each field that it is linked or searched by.
std::vector<Index> indexesOf(const Table& table);

} // namespace kevra
