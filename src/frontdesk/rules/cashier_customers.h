#pragma once

#include "schema/tables.h"
#include "store/database.h"

// The cashier's own customer panel: a quick search by what the customer says, and a quick add.

namespace kevra {

/// What the panel holds; the first of code, telephone, mobile, contact and name that is filled in is searched.
struct CustomerClues {
    QString code, name, contact, phone, mobile, address;
};

enum class Matching {
    /// The typed text and the stored one agree as far as the shorter reaches.
    Beginning,
    /// The whole field; the telephone also matches the second number.
    Whole,
};

/// The first customer in the searched field's order; nothing when every clue is blank or nobody matches.
std::optional<Row> findCustomer(Database& database, const CustomerClues& clues, Matching matching);

/// Stores a customer with the panel's code as typed. Refuses a blank code and one in use.
Row quickAddCustomer(Database& database, const CustomerClues& clues, QDate today);

} // namespace kevra
