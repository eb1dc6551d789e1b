#pragma once

#include "stock/rules/posting.h"

namespace kevra {

/// The total of a receipt, deposit or refund and the amounts that it is the sum of.
struct PaymentSplit {
    Field<Decimal> total;
    std::vector<Column> parts;

    Decimal sum(const Row& document) const;
    void recompute(Row& document) const { document.set(total, sum(document)); }
    /// Saves the document and answers it as stored. The total is the sum of the *stored* amounts, of which another
    /// workstation may have changed some.
    Row save(Posting& posting, Row document) const;
};

const PaymentSplit& receiptSplit();
const PaymentSplit& depositSplit();
const PaymentSplit& refundSplit();

} // namespace kevra
