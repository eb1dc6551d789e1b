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

Row PaymentSplit::save(Posting& posting, Row document) const
{
    recompute(document);
    posting.settleCurrency(document);
    const bool isNew = document.isNew();
    Row written = posting.db().save(document);
    // No other workstation can have seen a row just inserted, so it is as written.
    if (isNew)
        return written;
    Row stored = posting.lockStored(written).value();
    recompute(stored);
    return stored.isChanged() ? posting.db().save(stored) : stored;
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

} // namespace kevra
