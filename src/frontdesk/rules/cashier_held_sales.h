#pragma once

#include "frontdesk/rules/cashier_sale.h"

// Sales parked in `trent` and `trentitem`, to be taken back at any till.

namespace kevra {

/// Parks the sale's lines that have an item, under a fresh key, and answers the key. Refuses a sale without them.
QString holdSale(Database& database, Sale& sale);
/// The same under `key`, drawn there when blank before the hold's commit, so that a hold whose commit may have
/// reached the books all the same can be looked for under it.
void holdSaleUnder(Database& database, Sale& sale, QString& key);

/// The held sales, newest first.
Rows heldSales(Database& database);

/// Takes the held sale out of the tables and into the sale, in one transaction, so that it comes back at one till
/// only. False, changing nothing, when another till took it first.
bool recallSale(Context& context, const QString& key, Sale& sale);

} // namespace kevra
