#pragma once

#include "stock/rules/posting.h"

namespace kevra {

/// One of the amounts of a payment, under the caption that the clerk types it by.
struct PaymentPart {
    Column amount;
    const char* caption;
};

/// The total of a receipt, deposit or refund and the amounts that it is the sum of.
struct PaymentSplit {
    Field<Decimal> total;
    std::vector<PaymentPart> parts;

    Decimal sum(const Row& document) const;
    void recompute(Row& document) const { document.set(total, sum(document)); }
    /// Refuses an amount below 0 under its caption: the total would show less than was handed over.
    void refuseBelowZero(const Row& document) const;
    /// Saves the document and answers it as stored. The total is the sum of the *stored* amounts, of which another
    /// workstation may have changed some.
    Row save(Posting& posting, Row document) const;
};

const PaymentSplit& receiptSplit();
const PaymentSplit& depositSplit();
const PaymentSplit& refundSplit();

} // namespace kevra
