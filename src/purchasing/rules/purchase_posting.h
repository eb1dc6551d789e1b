#pragma once

#include "schema/tables.h"
#include "stock/rules/posting.h"

namespace kevra {

// A save drops the lines without an item or a quantity, works out the totals, replaces the stored lines and moves the
// stock by the difference. It answers the header as stored. A delete takes back what the *stored* lines moved; a
// document that is gone already changes nothing.

/// Goods received. They also move the items' average cost and date of the latest receipt.
struct Purchase {
    Row header{inp::table};
    Lines lines{ipitem::table};
    /// The receipt that serials are turned into leaves the items' date of the latest receipt as it was.
    bool datesLatestReceipt = true;
};
Row saveDocument(Posting& posting, const Purchase& purchase);
void deleteDocument(Posting& posting, const Purchase& purchase);

/// Goods sent back. They leave the cost alone.
struct PurchaseReturn {
    Row header{inpback::table};
    Lines lines{ibitem::table};
};
Row saveDocument(Posting& posting, const PurchaseReturn& giveBack);
void deleteDocument(Posting& posting, const PurchaseReturn& giveBack);

} // namespace kevra
