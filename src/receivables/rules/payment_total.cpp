#include "receivables/rules/payment_total.h"

#include "schema/tables.h"

namespace kevra {

Decimal PaymentSplit::sum(const Row& document) const
{
    Decimal sum;
    for (const Column& part : parts)
        sum += document.value(part).number();
    return sum;
}

Row PaymentSplit::save(Database& database, Row document) const
{
    recompute(document);
    const bool isNew = document.isNew();
    Row written = database.save(document);
    // No other workstation can have seen a row just inserted, so it is as written.
    if (isNew)
        return written;
    Row stored = lockStored(database, written).value();
    recompute(stored);
    return stored.isChanged() ? database.save(stored) : stored;
}

const PaymentSplit& receiptSplit()
{
    using namespace recashin;
    static const PaymentSplit split{totpay, {cashpay, ttpay, checkpay, dispay, preapy, oth1pay, oth2pay}};
    return split;
}

const PaymentSplit& depositSplit()
{
    static const PaymentSplit split{guart::totpay, {guart::cashpay, guart::ttpay, guart::checkpay}};
    return split;
}

const PaymentSplit& refundSplit()
{
    static const PaymentSplit split{bguart::totpay, {bguart::cashpay, bguart::ttpay, bguart::checkpay}};
    return split;
}

std::optional<Row> lockStored(Database& database, const Row& document)
{
    if (document.isNew())
        return std::nullopt;
    const Table& table = *document.table();
    return database.first(from(table).where(rowId(table) == document.id()).locked());
}

} // namespace kevra
