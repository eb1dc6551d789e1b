#pragma once

#include "shell/context.h"
#include "store/lines.h"

namespace kevra {

/// The item's price at the customer's level; the list price for a customer without one.
Decimal priceFor(Database& database, const Row& item, const QString& customer);
/// Gives a contract line the pricing unit and the price of its item.
void priceLine(Database& database, const Row& contract, Row& line);

/// What is left of the item in the period in which the rental starts, after the stored contracts ordered in that
/// period. Nothing without a start date or with the setting off.
std::optional<Decimal> availableQuantity(Context& context, const QString& item, QDate rentalStart);

/// The item with that code, or else the first with that barcode.
std::optional<Row> findScannedItem(Database& database, const QString& code);
/// Drops the blank lines and adds one of the item at its list price.
void addScannedLine(Lines& lines, const Row& item);

} // namespace kevra
