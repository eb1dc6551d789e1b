#pragma once

#include "schema/tables.h"
#include "shell/context.h"
#include "store/lines.h"

// How many of each item can be rented out on the coming days: what is in stock now, and what customers are due to
// bring back by each day.

namespace kevra {

namespace lookahead {
// The fields of the list, as its layout reads them.
inline constexpr auto pretdate = dateField("pretdate");
inline constexpr auto goodno = textField("goodno", 20);
inline constexpr auto goodname = textField("goodname", 98);
inline constexpr auto spec = textField("spec", 98);
/// In stock now, all stores together.
inline constexpr auto quantity = numberField("quantity", 13, 4);
/// Due back on the day and not yet returned.
inline constexpr auto brqty = numberField("brqty", 13, 4);
/// What can be rented out on the day.
inline constexpr auto tradeqty = numberField("tradeqty", 13, 4);
inline constexpr auto selmk = intField("selmk", 1);
/// The period of the item's latest contract.
inline constexpr auto lastout = dateField("lastout");
inline constexpr auto lastin = dateField("lastin");
} // namespace lookahead

struct LookAheadCriteria {
    // A blank one is no condition.
    QString item;
    QString kind;
    QString middleKind;
    QString subKind;
    /// The item's name contains it.
    QString name;
    QDate first;
    QDate last;
};

/// A row for each item and day on which issued units are due back, from the first day to the last, and a row
/// without a day for an item with nothing due. Each says what is available on its day: the stock and everything due
/// back by then. Units due on a day already past, and units of buy-outs, which stay with the customer, never count.
/// Rows with nothing available are left out. By item, then day.
Rows lookAhead(Database& database, const LookAheadCriteria& criteria);

/// Appends a sale line of one of each item, at the customer's price, with a new key from the header's counter, and
/// numbers every line of the sale anew.
void addLookAheadLines(Context& context, Row& header, Lines& lines, const Rows& chosen);

} // namespace kevra
