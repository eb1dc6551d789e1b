#pragma once

#include "receivables/rules/payment_total.h"

namespace kevra {

/// What is paid to one supplier at one time, and the documents that it settles.
struct SupplierPayment {
    Row header{cashout::table};
    Lines purchases{cashotra::table};
    Lines returns{cashotrb::table};
};

const PaymentSplit& paymentSplit();
/// Whether the goods-received lines add up to the payment's total. They need not.
bool linesMatchTotal(const SupplierPayment& payment, const Decimals& decimals);

/// Before any number is taken. Refuses another supplier's document, a document that stands twice, a return that
/// another payment has set off, and a cash book that is not set up for payments.
void checkPayment(Context& context, const SupplierPayment& payment);
/// Before the save's transaction: numbers the voucher of a new payment, where the settings ask for one.
void takePaymentVoucherNumber(Context& context, Row& header);

/// Stores the payment and its effect on the documents. A new payment with a voucher number also posts that voucher.
/// Answers the header as stored.
Row saveDocument(Posting& posting, const SupplierPayment& payment);
/// Opens the documents again as far as the stored payment had settled them. The voucher stays.
void deleteDocument(Posting& posting, const SupplierPayment& payment);

} // namespace kevra
