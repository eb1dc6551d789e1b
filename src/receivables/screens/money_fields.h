#pragma once

#include "framework/screens.h"
#include "receivables/rules/payment_total.h"

/// The fields that receipts, deposits and refunds have in common.
namespace kevra::money_fields {

Entry customerBox(const Column& code, const QString& queryTip = "按右鍵可查詢客戶資料");
Entry customerName(const Column& code, const QString& caption = "客戶名稱");
Entry departmentBox(const Column& code);
Entry staffBox(const Column& code);
Entry kindBox(const Column& code);
Entry currencyBox(const QString& caption, const Column& code);
/// The company's bank accounts.
Entry accountBox(const Column& code);

/// Leaving it brings the document's total up to date.
Entry paymentBox(const QString& caption, const Column& amount, const PaymentSplit& split, Mask mask = Mask::Price);

/// Of a deposit or refund. Searching for a contract also takes its customer.
Entry contractBox(const Table& document);
/// Of a deposit or refund: the customer, department and staff member with their names.
Item partiesCard(const Table& document);

/// A dialog that only edits its opener's record or lines, above the button that closes it.
Item closedByOk(Screen& screen, const Item& content);

} // namespace kevra::money_fields
