#pragma once

#include "store/database.h"

namespace kevra {

/// The total of a receipt, deposit or refund and the amounts that it is the sum of.
struct PaymentSplit {
    Field<Decimal> total;
    std::vector<Column> parts;

    Decimal sum(const Row& document) const;
    void recompute(Row& document) const { document.set(total, sum(document)); }
    /// Saves the document and answers it as stored. The total is the sum of the *stored* amounts, of which another
    /// workstation may have changed some.
    Row save(Database& database, Row document) const;
};

const PaymentSplit& receiptSplit();
const PaymentSplit& depositSplit();
const PaymentSplit& refundSplit();

/// The row as it is stored now, kept from other workstations until the transaction ends; none when new or deleted.
std::optional<Row> lockStored(Database& database, const Row& document);

} // namespace kevra
