#pragma once

#include "store/lines.h"

// Filling an issue from contract lines. Nothing is stored.

namespace kevra {

/// What is still to be issued of a contract line.
Decimal openQuantity(const Row& contractLine);
/// The stored contract line that an issue line points at by number, key and item; all empty when there is none.
Row findContractLine(Database& database, const Row& issueLine);
/// What an issue line may take of its contract line without going beyond it: the open quantity, and what the stored
/// lines of this issue hold of it, which the stored issued quantity already counts. 0 without a contract line.
Decimal issuableQuantity(Database& database, const Row& issue, const Row& issueLine);
/// A line that issues from the contract's store, due back at the end of the rental.
Row issueLineFor(const Row& contract, const Row& contractLine, const Decimal& quantity);

/// Replaces the lines by the contract's open ones, their quantities left to be typed, and takes over the contract's
/// customer, address, kind, staff and department. Without open lines all of these end up empty.
void bringInContract(Database& database, Row& issue, Lines& lines, const QString& contract);
/// By contract number.
Rows openContractLines(Database& database, const QString& customer);
/// Replaces the lines by these contract lines with their open quantities.
void bringInContractLines(Database& database, Row& issue, Lines& lines, const Rows& contractLines);

/// Takes item, store and due date from the contract line that the issue line names by number and key.
void followContractKey(Database& database, Row& issueLine);
/// Points the issue line at a line of its contract with its item, unless it does so already.
void followItem(Database& database, Row& issueLine);

} // namespace kevra
