/*
 * Defines which amounts make up a receipt, deposit or refund, and saves such a document with a
 * total that matches its stored amounts. One list of parts drives both the sum and the refusal of
 * negative amounts, so a part added to a split takes part in both.
 */
#include "receivables/rules/payment_total.h"

#include "receivables/rules/write_off.h"
#include "schema/tables.h"

namespace kevra {

Decimal PaymentSplit::sum(const Row& document) const
{
    Decimal sum;
    for (const PaymentPart& part : parts)
        sum += document.value(part.amount).number();
    return sum;
}

void PaymentSplit::refuseBelowZero(const Row& document) const
{
    // With several amounts below 0, the first in the order of the list is the one named.
    for (const PaymentPart& part : parts)
        kevra::refuseBelowZero(document.value(part.amount).number(), part.caption);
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
    // With cash 100 and transfer 50 entered, the first save writes a total of 150. If another
    // workstation has made the transfer 80 meanwhile, the locked row adds up to 180, and the
    // second save writes that.
    recompute(stored);
    return stored.isChanged() ? posting.db().save(stored) : stored;
}

const PaymentSplit& receiptSplit()
{
    using namespace recashin;
    static const PaymentSplit split{totpay,
                                    {{cashpay, "現金"},
                                     {ttpay, "匯款"},
                                     {checkpay, "期票"},
                                     {dispay, "折讓"},
                                     {preapy, "預收"},
                                     {oth1pay, "其它1"},
                                     {oth2pay, "其它2"}}};
    return split;
}

const PaymentSplit& depositSplit()
{
    static const PaymentSplit split{guart::totpay,
                                    {{guart::cashpay, "現金"}, {guart::ttpay, "匯款"}, {guart::checkpay, "期票"}}};
    return split;
}

const PaymentSplit& refundSplit()
{
    static const PaymentSplit split{bguart::totpay,
                                    {{bguart::cashpay, "現金"}, {bguart::ttpay, "匯款"}, {bguart::checkpay, "期票"}}};
    return split;
}

} // namespace kevra
