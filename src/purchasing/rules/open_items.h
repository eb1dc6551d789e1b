#pragma once

#include "purchasing/rules/supplier_payment.h"

namespace kevra {

/// `inpback.paymark`
enum ReturnMark { ReturnOpen = 1, ReturnSettled = 2 };

/// What is still owed on a goods-received document. Its `unpay` goes stale when it is edited, so nothing reads that.
Decimal unpaidAmount(const Row& purchase);
/// 0 when there is no such document.
Decimal unpaidOn(Database& database, const QString& number);
/// Selects the goods-received documents whose unpaid amount is not 0, overpaid ones included.
Expr purchaseIsOpen();
Expr purchaseReturnIsOpen();

/// Replaces the payment's lines by the supplier's open documents, with nothing written off and nothing ticked.
void loadOpenItems(Context& context, const Row& header, Lines& purchases, Lines& returns);
/// Spreads the payment's discount and total over its goods-received lines, from the first until the total runs out.
void spreadPayment(Database& database, const Row& header, Lines& purchases);

} // namespace kevra
