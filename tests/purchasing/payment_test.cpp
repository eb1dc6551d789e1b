/*
 * Checks how a supplier payment settles purchases and returns, what it refuses, and what else it
 * writes: cheques and vouchers. The fixture leaves two purchases and one return of S1 open; a test
 * builds a payment in memory, alters its header or lines, saves it and compares the stored fields
 * as one text. Passing the header that saveDocument returned into the next save makes that save an
 * edit, while a freshly built header with a stored number is refused as a duplicate.
 */
#include "purchases.h"
#include "purchasing/rules/open_items.h"
#include "support/refusal.h"

namespace kevra {
namespace {

class PaymentPosting : public PurchasingRules {
protected:
    PaymentPosting()
    {
        // P1 comes to 10 × 100 = 1000 and P2 to 5 × 100 = 500, both without tax. Q1 adds 5% to its
        // 100, so ticking it settles 105.
        buyer.receive("P1", {{"A", 10, 100}});
        buyer.receive("P2", {{"A", 5, 100}}, {{inp::curtype, "NTD"}, {inp::monthsec, "202404"}});
        buyer.sendBack("Q1", {{"A", 1, 100}}, {{inpback::taxmark, 1}});
    }

    QString purchases() { return stored(database, {inp::moneypay, inp::discount, inp::unpay, inp::clsmark}); }
    QString returns() { return stored(database, {inpback::paymark, inpback::moneypay, inpback::unpay}); }
    // An empty text means that checkPayment let the payment through. The call is qualified because
    // this member hides the free function of the same name.
    QString refusalOf(const SupplierPayment& payment)
    {
        return kevra::refusalOf([&] { checkPayment(context, payment); });
    }
};
ON_BOTH_ENGINES(PaymentPosting);

TEST_P(PaymentPosting, SettlesAndOpensAgainByTheStoredLines)
{
    SupplierPayment payment = Buyer::payment("Y1", {{"P1", 1000}, {"P2", 0}, {"GONE", 5}}, {"Q1"});
    // A line's amount includes its discount: of the 1000 written off P1, 200 is discount and 800
    // is money. P2 with 0 stays untouched, and GONE, which matches no purchase, is passed over.
    payment.purchases.rows[0].set(cashotra::tdis, 200);
    payment.header = saveDocument(context, payment);
    EXPECT_EQ(purchases(), "800 200 0 Y | 0 0 0 ");
    EXPECT_EQ(returns(), "2 105 0");
    EXPECT_THROW(saveDocument(context, Buyer::payment("Y1", {{"P2", 1}})), Refusal);

    // The new amounts replace the old posting instead of adding to it. P1 gets 700 - 200 = 500 in
    // money and keeps 300 open; P2 gets 600 against 500, so -100 remains. Overpaying is not
    // refused, but it does not close the purchase either.
    payment.purchases.rows[0].set(cashotra::tpay, 700);
    payment.purchases.rows[1].set(cashotra::tpay, 600);
    payment.returns.rows[0].set(cashotrb::cashmark, false);
    EXPECT_EQ(refusalOf(payment), "");
    saveDocument(context, payment);
    EXPECT_EQ(purchases(), "500 200 300 N | 600 0 -100 N");
    EXPECT_EQ(returns(), "1 0 105");

    // The number alone is enough, as the amounts to take back come from the stored lines. The
    // repeated delete finds nothing and must not take them back twice.
    deleteDocument(context, SupplierPayment{Row(cashout::table, {{cashout::cashino, "Y1"}})});
    deleteDocument(context, SupplierPayment{Row(cashout::table, {{cashout::cashino, "Y1"}})});
    EXPECT_EQ(purchases(), "0 0 1000 N | 0 0 500 N");
}

TEST_P(PaymentPosting, APaymentsChequeIsRegisteredUnclearedAndFollowsItsEdits)
{
    const auto cheques = [&] {
        return stored(database, {checkout::cashino, checkout::checkno, checkout::amount, checkout::datadate,
                                 checkout::supno, checkout::chksname, checkout::outchk});
    };
    saveDocument(context, Buyer::payment("Y0", {{"P2", 500}}));
    EXPECT_EQ(cheques(), "");

    SupplierPayment payment = Buyer::payment("Y1", {{"P1", 1000}});
    payment.header.set(cashout::cashpay, 400).set(cashout::checkpay, 600).set(cashout::checkno, "FA1");
    payment.header.set(cashout::paydate, QDate(2024, 3, 31)).set(cashout::cashdate, QDate(2024, 5, 31));
    payment.header = saveDocument(context, payment);
    const QString name = database.lookup(sup::supname, sup::supno == "S1");
    EXPECT_EQ(cheques(), "Y1 FA1 600 2024-03-31 S1 " + name + " 1");

    // Changes the cheque's state behind the payment's back. The edit must renumber the existing
    // row and leave this 2 alone; inserting the row afresh would bring back the 1.
    database.update(checkout::checkno == "FA1", {{checkout::outchk, 2}});
    payment.header.set(cashout::checkno, "FA2");
    saveDocument(context, payment);
    EXPECT_EQ(cheques(), "Y1 FA2 600 2024-03-31 S1 " + name + " 2");
}

TEST_P(PaymentPosting, RefusesWhatWouldSettleTheWrongDocument)
{
    using testing::HasSubstr;
    const auto refusal = [&](const SupplierPayment& payment) { return refusalOf(payment).toStdString(); };
    buyer.receive("P3", {}, {{inp::supno, "S2"}});
    buyer.sendBack("Q2", {}, {{inpback::supno, "S2"}});
    saveDocument(context, Buyer::payment("Y1", {}, {"Q1"}));

    EXPECT_THAT(refusal(Buyer::payment("Y2", {{"P3", 0}})), HasSubstr("廠商代號與明細進貨資料不合"));
    EXPECT_THAT(refusal(Buyer::payment("Y2", {}, {"Q2"})), HasSubstr("廠商代號與明細進貨資料不合"));
    EXPECT_THAT(refusal(Buyer::payment("Y2", {{"P1", 1}, {"P1", 2}})), HasSubstr("重複"));
    SupplierPayment negative = Buyer::payment("Y2", {{"P1", 100}});
    negative.header.set(cashout::dispay, -100);
    EXPECT_THAT(refusal(negative), HasSubstr("折讓金額不可為負數"));
    negative.header.set(cashout::dispay, 0);
    negative.purchases.rows[0].set(cashotra::tdis, -10);
    EXPECT_THAT(refusal(negative), HasSubstr("單號 P1 的本筆折讓金額不可為負數"));
    EXPECT_THROW(saveDocument(context, negative), Refusal);
    // What pays a supplier below 0 would take back from him what the total hides.
    const struct {
        Column means;
        const char* refusal;
    } means[] = {{cashout::cashpay, "本次付現不可為負數"},
                 {cashout::checkpay, "期票金額不可為負數"},
                 {cashout::prepay, "預付金額不可為負數"},
                 {cashout::backpay, "退貨金額不可為負數"}};
    for (const auto& c : means) {
        SupplierPayment paid = Buyer::payment("Y2", {{"P1", 100}});
        // 105 in cash and -5 by another means add up to the 100 of the line, so checking the total
        // would not notice. For cashpay itself the second call replaces the 105.
        paid.header.set(cashout::cashpay, 105).setValue(c.means, Decimal(-5));
        EXPECT_THAT(refusal(paid), HasSubstr(c.refusal));
        EXPECT_THROW(saveDocument(context, paid), Refusal);
    }
    EXPECT_EQ(database.count(from(cashout::table).where(cashout::cashino == "Y2")), 0);
    EXPECT_THAT(refusal(Buyer::payment("Y1", {}, {"Q1"})), HasSubstr("已在沖帳單 Y1"));
    EXPECT_THROW(saveDocument(context, Buyer::payment("Y2", {{"P1", 1}}, {"Q1"})), Refusal);

    context.settings.set(pos::payablesMakeVouchers, "1");
    context.settings.set(pos::voucherNumbering, "1");
    EXPECT_THAT(refusal(Buyer::payment("Y2", {})), HasSubstr("請先設定為流水號"));
    context.settings.set(pos::payableCashItem, "");
    context.settings.set(pos::payablesMakeVouchers, "");
    EXPECT_THAT(refusal(Buyer::payment("Y2", {})), HasSubstr("科目未設定"));
}

TEST_P(PaymentPosting, ANewPaymentPostsOneVoucherThatOutlivesIt)
{
    context.settings.set(pos::payablesMakeVouchers, "1");
    SupplierPayment payment = Buyer::payment("Y1", {{"P1", 600}});
    // With the helper's 600 in cash the voucher comes to 600 + 300 + 100 = 1000.
    payment.header.set(cashout::checkpay, 300).set(cashout::dispay, 100).set(cashout::checkno, "AB123");
    for (int save = 0; save < 2; ++save) {
        takePaymentVoucherNumber(context, payment.header);
        // The second pass is an edit with cash set to 1, yet the voucher must keep its 1000 and
        // stay single.
        payment.header = saveDocument(context, payment).set(cashout::cashpay, 1);
    }
    deleteDocument(context, SupplierPayment{Row(cashout::table, {{cashout::cashino, "Y1"}})});

    EXPECT_EQ(stored(database, {cash::tradeno, cash::tpriceb, cash::cashino2}), "V00001 1000 Y1");
    using namespace cashi;
    EXPECT_EQ(stored(database, {itemno, rem, tpriceb, amount, checkno, datadate, cashino2}),
              "5100 大成機械股份有限公司 1000 300 AB123 2024-03-31 Y1");
}

TEST_P(PaymentPosting, LoadsTheOpenDocumentsOfOneMonthAndCurrency)
{
    buyer.receive("P3", {{"A", 1, 10}}, {{inp::curtype, "USD"}});
    // 0.1 rounds to an amount of nothing, so P4 is not listed as open.
    buyer.receive("P4", {{"A", 1, 0.1_d}});
    buyer.receive("P5", {{"A", 1, 10}}, {{inp::supno, "S2"}});
    const auto loaded = [&](const QString& currency, const QString& month) {
        SupplierPayment payment = Buyer::payment("Y1", {{"OLD", 1}});
        payment.header.set(cashout::curtype, currency).set(cashout::monthsec, month);
        loadOpenItems(context, payment.header, payment.purchases, payment.returns);
        return listed(payment.purchases.rows, {inp::tradeno}) + " / " + listed(payment.returns.rows, {inp::tradeno});
    };
    EXPECT_EQ(loaded("NTD", ""), "P1 | P2 | P3 / Q1");
    EXPECT_EQ(loaded("NTD", "202404"), "P2 / ");
    // Until here P3 was listed under NTD in spite of its dollars. P1 and Q1 were entered without a
    // currency and still count as NTD afterwards.
    context.settings.set(pos::purchasesUseCurrencies, "1");
    EXPECT_EQ(loaded("NTD", ""), "P1 | P2 / Q1");
    EXPECT_EQ(loaded("USD", ""), "P3 / ");
}

TEST_P(PaymentPosting, SpreadsDiscountAndMoneyUntilTheyRunOut)
{
    const auto spread = [&](int discount, int cheque) {
        SupplierPayment payment = Buyer::payment("Y1", {{"P1", 0}, {"P2", 7}});
        payment.header.set(cashout::cashpay, 0).set(cashout::dispay, discount).set(cashout::checkpay, cheque);
        spreadPayment(database, payment.header, payment.purchases);
        return listed(payment.purchases.rows, {cashotra::tdis, cashotra::tpay});
    };
    // Discount goes first and counts within the amount. 200 + 1000 gives P1 its full 1000 and P2
    // the remaining 200. Next, discount alone covers P1, P2 takes 100 discount and 400 money, and
    // 500 stays unspread. Last, the money ends at P1 and P2 keeps its earlier 7.
    EXPECT_EQ(spread(200, 1000), "200 1000 | 0 200");
    EXPECT_EQ(spread(1100, 900), "1000 1000 | 100 500");
    EXPECT_EQ(spread(0, 400), "0 400 | 0 7");
}

} // namespace
} // namespace kevra
