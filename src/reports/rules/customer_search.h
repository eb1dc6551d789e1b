#pragma once

#include "store/database.h"

namespace kevra {

// The ways the counter finds a customer. Each answers in code order, with the fields that the pick list shows.

/// Those with the text anywhere in one of these fields.
Rows customersContaining(Database& database, const std::vector<Column>& fields, const QString& text);
Rows customersCoded(Database& database, const QString& code);
Rows customersOfContract(Database& database, const QString& number);
/// Those who have the item on a contract, even when their record is gone.
Rows customersOfItem(Database& database, const QString& item);

} // namespace kevra
