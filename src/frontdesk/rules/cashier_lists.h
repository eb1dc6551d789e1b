#pragma once

#include "schema/tables.h"
#include "store/query.h"

// What the cashier's browse windows list.

namespace kevra {

/// The customer's contract lines of every contract, with the contract's date, tax number and invoice and the item's
/// name, by contract and line.
Query rentalHistory(const QString& customer);

/// The lines of a held sale with their items' names, in line order.
Query heldSaleLines(const QString& key);

/// The stock of every store, with the items' names, by item; only one store's when it is not blank.
Query storeStock(const QString& store);
/// The stock of one item in every store.
Query itemStock(const QString& item);

} // namespace kevra
