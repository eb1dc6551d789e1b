#pragma once

#include "schema/tables.h"
#include "shell/settings.h"
#include "store/row.h"

// How a sale is paid: nine means, a deposit beside them, and the change. All of it lives on the sale's header.

namespace kevra {

enum class Means { Cash, Card, Voucher, PrepaidCard, OnAccount, Other1, Other2, Other3, Allowance };

struct MeansField {
    Means means;
    Field<Decimal> field;
    const char* caption;
};

/// In the order the payment dialog shows them.
inline constexpr MeansField AllMeans[] = {
    {Means::Cash, rent::cashpay, "收現金額"},       {Means::Card, rent::crdpay, "刷卡金額"},
    {Means::Voucher, rent::billpay, "禮券金額"},    {Means::PrepaidCard, rent::pcardpay, "預付卡額"},
    {Means::OnAccount, rent::debtamt, "簽帳金額"},  {Means::Other1, rent::othpay1, "其它1"},
    {Means::Other2, rent::othpay2, "其它2"},        {Means::Other3, rent::othpay3, "其它3"},
    {Means::Allowance, rent::discount, "現金折讓"},
};

/// The name of other means 1, 2 or 3 that the site gave it, or its caption.
QString meansName(const Settings& settings, Means means);

/// The nine means; the deposit is no part of it.
Decimal paidTotal(const Row& header);
/// Sets `retcash` to what is paid beyond the amount due; below 0 while short.
void workOutChange(Row& header);
bool isShort(const Row& header);
/// Why a payment cannot stand, and the field to mend.
struct PaymentRefusal {
    Field<Decimal> field;
    QString message;
};
/// Why the payment cannot stand, or nothing when it can. A means or the deposit below 0 would take money out of the
/// till that the paid total hides; a return, whose amount due is below 0, pays its money back through them. The
/// allowance is never below 0, which would let the other means charge the customer more than is due while the
/// receipt takes in less than nothing, nor beyond the amount due, which would pay money out as change, and change
/// comes only from money tendered.
std::optional<PaymentRefusal> paymentRefusal(const Settings& settings, const Row& header);
inline constexpr char OnAccountBeyondDue[] = "簽帳金額加現金折讓不可大於應收總計";
/// A sum on account that, with the allowance, goes beyond the amount due: the receipt would take in less than nothing
/// and the till pay the rest out as change.
bool leavesOnAccountBeyondDue(const Row& header);
/// 現金: cash takes what the other means leave of the amount due, nothing when they cover it, and the change follows.
void payRestInCash(Row& header);

/// 歸零: every means, the deposit and the card number.
void resetPayment(Row& header);
/// A cancelled payment: every means and the change; the deposit and the card stay for the next try.
void cancelPayment(Row& header);

/// What is stored of a card number: its last four digits.
QString keptCardNumber(const QString& number);

/// "VISA", "MASTER", "JCB", "大萊", "其它" for 1 to 5.
QStringList cardTypes();

} // namespace kevra
