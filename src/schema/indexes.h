#pragma once

#include "store/expr.h"

namespace kevra {

/// What a contract still owes as stored: its total less what was paid on it and its discount.
Expr contractBalance();
/// A contract that still owes, or was overpaid. An index holds these by customer, so that a customer's unpaid total
/// does not read the settled contracts, which grow without end.
Expr contractIsOpen();

/// The void that the take of an invoice number writes: a front-desk contract under the number itself, void, with that
/// number and nothing else. The invoice listing holds it as the void of a number; every contract browse, pick list and
/// report of contracts or sales leaves it out, as it is no contract.
Expr isNumbersVoid();

/// The tags of a table, then an index on each field that it is linked or searched by.
std::vector<Index> indexesOf(const Table& table);

} // namespace kevra
