/*
 * Sells goods through storeSale against a scratch database and reads the tables back, to fix which
 * documents a counter sale writes and what remains when the save is refused or killed. A sale is
 * built by saleOf, given its payments on the header, usually passed through workOutChange, then
 * numbered and stored. Drawing numbers is a step of its own before the save, so a number stays
 * used even when the save that wanted it comes to nothing. Further cases hold the rules next to
 * the save: retrying a stopped checkout, writing off an invoice, saving the contract again from
 * the back office and drawing numbers from two tills at once.
 */
#include "frontdesk/rules/cashier_payment.h"
#include "frontdesk/rules/cashier_save.h"
#include "frontdesk/rules/stopped_checkout.h"
#include "frontdesk/till.h"
#include "receivables/rules/write_off.h"
#include "rental/rules/contract_totals.h"
#include "support/refusal.h"

#include <QProcess>

#include <thread>

namespace kevra {
namespace {

class SaleSave : public TillTest {
protected:
    // Runs after each test body, so a case that expects a refusal must still leave balanced books,
    // and a case that spoils a row on purpose has to put it back before it ends.
    void TearDown() override { EXPECT_TRUE(booksBalance(db())); }

    /// Paid by cash, card and voucher with change, and a deposit.
    Sale paidSale(std::initializer_list<QString> codes)
    {
        // The means add up to 350 and the deposit of 500 stays outside that sum. For A, B, A the
        // amount due is 305, so the change is 350 - 305 = 45. workOutChange comes last because it
        // works from the means set before it.
        Sale sale = saleOf(codes);
        sale.header.set(rent::cashpay, 100)
            .set(rent::crdpay, 150)
            .set(rent::billpay, 100)
            .set(rent::depcash, 500)
            .set(rent::crdno, "4000123412345678");
        workOutChange(sale.header);
        return sale;
    }
    Row store(const Sale& sale)
    {
        // The contract number has to exist first, because takeDocumentNumbers is handed it along
        // with the sale. The row returned is the contract as stored, which lets a test read the
        // number it was given.
        const QString contract = drawContractNumber(context, context.today());
        return storeSale(context, sale, takeDocumentNumbers(context, sale, contract));
    }
};
ON_BOTH_ENGINES(SaleSave);

TEST_P(SaleSave, ARentalIsTheContractReceiptAndDepositOfTheBackOffice)
{
    Sale sale = paidSale({"A", "B", "A"});
    sale.lines.append(); // a blank line is dropped
    const Row contract = store(sale);

    // The goods come to 120 + 50 + 120 = 290, and 5% tax on that is 14.5, rounded up to 15, which
    // gives 305. The card number was set in full but is stored with its last four digits alone
    // readable.
    EXPECT_EQ(listed({contract}, {rent::tradeno, rent::tkindno, rent::amount, rent::tax, rent::tamount, rent::moneypay,
                                  rent::grtno, rent::depcash, rent::retcash, rent::crdno}),
              "R00001 前台收銀 290 15 305 305 G00001 500 45 ************5678");
    EXPECT_EQ(listed({contract}, {rent::cashpay, rent::crdpay, rent::billpay}), "100 150 100");
    EXPECT_EQ(stored(db(), {rentitem::tradeno, rentitem::line_no, rentitem::goodno, rentitem::ctmno, rentitem::brqty}),
              "R00001 1 A C1 0 | R00001 2 B C1 0 | R00001 3 A C1 0");
    // The receipt carries the 305 kept after change as one cash figure, while the split into 100,
    // 150 and 100 stays on the contract. The deposit is absent here because it has a slip of its
    // own, checked below.
    EXPECT_EQ(stored(db(), {recashin::cashino, recashin::ctmno, recashin::cashpay, recashin::totpay}),
              "A00001 C1 305 305");
    EXPECT_EQ(stored(db(), {recashtra::cashino, recashtra::tradeno, recashtra::tpay}), "A00001 R00001 305");
    EXPECT_EQ(stored(db(), {guart::grtno, guart::tradeno, guart::totpay}), "G00001 R00001 500");
    // Goods that are rented out stay the shop's, so a plain rental writes no issue document and
    // its lines keep an issued quantity of 0.
    EXPECT_EQ(db().count(from(rtoutp::table)), 0);
}

TEST_P(SaleSave, ABuyOutIssuesFromTheStoreOnceAndLast)
{
    Sale sale = paidSale({"A", "B"});
    sale.mode = SaleMode::BuyOut;
    // Differing quantities, 1 for A and 3 for B, show that each line is issued by its own amount.
    sale.lines.rows[1].set(rentitem::tradeqty, 3);
    store(sale);

    EXPECT_EQ(stored(db(), {rtoutp::tradeno, rtoutp::ctmno, rtoutp::remark, rtoutp::buyout}), "D00001 C1 前台買斷 1");
    EXPECT_EQ(stored(db(), {rtopitem::rtradeno, rtopitem::rpkno, rtopitem::goodno, rtopitem::tradeqty, rtopitem::stno}),
              "R00001 1 A 1 S1 | R00001 2 B 3 S1");
    EXPECT_EQ(stored(db(), {rentitem::goodno, rentitem::brqty}), "A 1 | B 3");
    // No stock was set up, so the issue takes the store's quantities below zero: selling does not
    // depend on stock being there. The total kept on the goods row has to move together with the
    // store's row, and -3 rather than -6 shows that B was deducted once.
    EXPECT_EQ(stored(db(), {dgoods::stno, dgoods::goodno, dgoods::quantity}), "S1 A -1 | S1 B -3");
    EXPECT_EQ(db().lookup(goods::quantity, goods::goodno == "B"), -3);
}

TEST_P(SaleSave, EachDocumentOfASaleKeepsItsCashierAndTheIssueIsDueBackWhenTheRentalEnds)
{
    Sale sale = paidSale({"A", "B"});
    sale.mode = SaleMode::BuyOut;
    sale.header.set(rent::salesno, "S2").set(rent::brdate, QDate(2024, 3, 1)).set(rent::erdate, QDate(2024, 3, 5));
    store(sale);

    EXPECT_EQ(stored(db(), {rentitem::salesno, rentitem::brdate, rentitem::erdate}),
              "S2 2024-03-01 2024-03-05 | S2 2024-03-01 2024-03-05");
    EXPECT_EQ(stored(db(), {recashin::cashino, recashin::salesno}), "A00001 S2");
    EXPECT_EQ(stored(db(), {guart::grtno, guart::salesno}), "G00001 S2");
    EXPECT_EQ(stored(db(), {rtoutp::tradeno, rtoutp::salesno}), "D00001 S2");
    // The expected return date on the issue lines is taken from the end date of the rental,
    // 2024-03-05, not from its start.
    EXPECT_EQ(stored(db(), {rtopitem::goodno, rtopitem::salesno, rtopitem::pretdate}),
              "A S2 2024-03-05 | B S2 2024-03-05");
}

TEST_P(SaleSave, WithTypedIssueNumbersNothingCountsAsIssued)
{
    context.settings.set(pos::issueNumbering, "1");
    Sale sale = paidSale({"A"});
    sale.mode = SaleMode::BuyOut;
    store(sale);
    // With this setting the buy-out is still stored, but its line keeps an issued quantity of 0
    // and no stock row appears. Compare the same sale under the default setting, where A is issued
    // with 1.
    EXPECT_EQ(stored(db(), {rentitem::goodno, rentitem::brqty}), "A 0");
    EXPECT_EQ(db().count(from(dgoods::table)), 0);
}

TEST_P(SaleSave, NumbersCatchUpWithStoredDocuments)
{
    // A00041 alone should move the receipt counter, to A00042. A0099 has one digit too few and
    // B00077 another prefix, so neither counts as a number of this series although both are stored
    // in the same table.
    db().insert({Row(recashin::table, {{recashin::cashino, "A00041"}}),
                 Row(recashin::table, {{recashin::cashino, "A0099"}}),
                 Row(recashin::table, {{recashin::cashino, "B00077"}})});
    db().insert({Row(rent::table, {{rent::tradeno, "R00007"}})});
    store(paidSale({"A"}));
    // The row inserted by hand has no kind, so searching by FrontDeskKind finds the contract of
    // the sale and not R00007.
    EXPECT_EQ(listed({*db().find(rent::tkindno, FrontDeskKind)}, {rent::tradeno}), "R00008");
    EXPECT_TRUE(db().exists(recashin::cashino, "A00042"));
}

TEST_P(SaleSave, AFailedSaveLeavesTheNumbersTakenAndNothingElse)
{
    const Sale sale = paidSale({"A"});
    const SaleNumbers numbers = takeDocumentNumbers(context, sale, drawContractNumber(context, context.today()));
    // Occupies the contract number that the sale has just been given, so that storeSale must fail
    // on the duplicate. The figures are read after this insert, which makes the colliding row part
    // of the state that has to survive.
    db().insert({Row(rent::table, {{rent::tradeno, numbers.contract}})});
    const Figures before = figuresOf(db());
    EXPECT_FALSE(refusalOf([&] { storeSale(context, sale, numbers); }).isEmpty());
    EXPECT_TRUE(figuresUnchanged(before, db()));
    // The failed save had A00001, and that number is not handed out again.
    EXPECT_EQ(takeDocumentNumbers(context, sale, {}).receipt, "A00002");
}

TEST_P(SaleSave, ASaveKilledMidwayLeavesTheNumbersTakenAndNothingElse)
{
    // The till is a separate process working on the same folder, so settings held in this context
    // have to be written out before it starts.
    context.settings.save();
    QProcess till;
    till.start(QCoreApplication::applicationDirPath() + "/cashier_till", {scratch.folder()});
    ASSERT_TRUE(till.waitForReadyRead(30'000));
    // Waiting for this line guarantees that the numbers are taken before the figures are read and
    // the table is locked. Without it the till could be killed before it had drawn any.
    EXPECT_EQ(QString(till.readLine()).trimmed(), "taken R00001 A00001 G00001");
    const Figures before = figuresOf(db());

    // The save waits for the deposits, which this workstation holds, after the contract and its receipt are written.
    struct Undone {};
    EXPECT_THROW(db().transaction([&] {
        db().lock(guart::table);
        db().save(db().find(ctm::ctmno, "C12")->set(ctm::tel1, "02-1234"));
        till.write("go\n");
        till.waitForBytesWritten();
        // Still waiting: neither done nor failed.
        EXPECT_FALSE(till.waitForFinished(1500));
        // The till must be dead before the transaction ends. If the lock went first, the waiting
        // save could run on and commit.
        till.kill();
        till.waitForFinished();
        // Leaves the transaction by an exception, so the change of the customer's telephone number
        // above is not committed either and the comparison of figures below still holds.
        throw Undone();
    }),
                 Undone);
    // Nothing follows the line about the numbers, so the till reported neither a stored sale nor a
    // refusal before it died.
    EXPECT_EQ(till.readAll(), "");
    EXPECT_TRUE(figuresUnchanged(before, db()));
    EXPECT_EQ(db().count(from(rent::table)), 0);
    EXPECT_EQ(db().count(from(recashin::table)), 0);
    EXPECT_EQ(drawContractNumber(context, context.today()), "R00002");
    EXPECT_EQ(takeDocumentNumbers(context, paidSale({"A"}), {}).receipt, "A00002");
}

TEST_P(SaleSave, ASaveKilledBeforeAnyOfItsStatementsOrItsCommitLeavesNothing)
{
    context.settings.save();
    // Answers what the till said, its last word first; empty when it was killed.
    const auto sell = [&](const QString& killAt) {
        QProcess till;
        till.start(QCoreApplication::applicationDirPath() + "/cashier_till", {scratch.folder(), killAt});
        EXPECT_TRUE(till.waitForFinished(60'000));
        const QStringList said = QString(till.readAll()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_TRUE(said.value(0).startsWith("taken ")) << said.join(u'\n').toStdString();
        return till.exitStatus() == QProcess::CrashExit ? QString() : said.value(1);
    };
    Figures before = figuresOf(db());
    QString outcome;
    int kills = 0;
    // Moves the point of death one statement further each time until the sale outlives it. If a
    // save had 20 statements, runs 1 to 20 would die, and run 21 would finish and say "stored 20",
    // which equals the kills counted. The limit of 200 ends the loop if no run ever finishes.
    for (int statement = 1; outcome.isEmpty() && statement < 200; ++statement) {
        outcome = sell(QString::number(statement));
        if (outcome.isEmpty()) {
            ++kills;
            // The baseline was read before any numbers were drawn, so the figures compared here do
            // not include the counters, which advance on each run.
            ASSERT_TRUE(figuresUnchanged(before, db())) << "killed before statement " << statement;
        }
    }
    EXPECT_EQ(outcome, QString("stored %1").arg(kills));
    EXPECT_GT(kills, 10);
    // Each killed run used up a set of numbers, so the sale that succeeds has number kills + 1,
    // padded to five digits: after 20 kills it is 00021.
    const QString last = QString("%1").arg(kills + 1, 5, 10, QChar('0'));
    EXPECT_EQ(stored(db(), {rent::tradeno, rent::grtno, rent::crdno}), "R" + last + " G" + last + " ************5678");
    EXPECT_EQ(stored(db(), {recashtra::cashino, recashtra::tradeno}), "A" + last + " R" + last);
    EXPECT_EQ(stored(db(), {rtopitem::goodno, rtopitem::tradeqty}), "A 1 | B 1");
    EXPECT_EQ(stored(db(), {dgoods::stno, dgoods::goodno, dgoods::quantity}), "S1 A -1 | S1 B -1");

    // One sale is stored by now, so the comparison needs a new baseline. This run gets through its
    // statements and dies just before they are committed.
    before = figuresOf(db());
    EXPECT_EQ(sell("commit"), "");
    EXPECT_TRUE(figuresUnchanged(before, db())) << "killed before the commit";
}

TEST_P(SaleSave, AnAllowanceBeyondTheAmountDueIsRefusedAndStoresNothing)
{
    Sale sale = saleOf({"A"});
    sale.header.set(rent::discount, 99999);
    workOutChange(sale.header);
    EXPECT_EQ(refusalOf([&] { store(sale); }), "現金折讓不可大於應收總計");
    // Each part alone would be allowed: the account takes the whole 126 and the allowance is 1.
    // Together they are 127, one more than is due, which is why this refusal names both.
    sale.header.set(rent::discount, 1).set(rent::debtamt, sale.header[rent::tamount]);
    workOutChange(sale.header);
    EXPECT_EQ(refusalOf([&] { store(sale); }), "簽帳金額加現金折讓不可大於應收總計");
    EXPECT_EQ(db().count(from(rent::table)), 0);
    EXPECT_EQ(db().count(from(recashin::table)), 0);
}

TEST_P(SaleSave, AMeansOrDepositBelowZeroIsRefusedUnderItsNameAndStoresNothing)
{
    // Below 0 a means takes money from the till that the paid total hides, and a deposit below 0 pays one out.
    context.settings.set(pos::otherPayment2, "儲值金");
    const struct {
        Field<Decimal> means;
        const char* refusal;
    } cases[] = {
        {rent::cashpay, "收現金額不可為負數"}, {rent::crdpay, "刷卡金額不可為負數"},
        {rent::billpay, "禮券金額不可為負數"}, {rent::pcardpay, "預付卡額不可為負數"},
        {rent::debtamt, "簽帳金額不可為負數"}, {rent::othpay1, "其它1不可為負數"},
        {rent::othpay2, "儲值金不可為負數"},   {rent::othpay3, "其它3不可為負數"},
        {rent::depcash, "押金金額不可為負數"},
    };
    for (const auto& c : cases) {
        Sale sale = saleOf({"A"});
        // Cash of 1400 more than covers the 126 due, so the negative field is the one thing left
        // to refuse. In the cash case the second set replaces the 1400 with -100.
        sale.header.set(rent::cashpay, 1400).set(c.means, -100);
        workOutChange(sale.header);
        EXPECT_EQ(refusalOf([&] { store(sale); }), QString(c.refusal));
    }
    EXPECT_EQ(db().count(from(rent::table)), 0);
    EXPECT_EQ(db().count(from(recashin::table)), 0);
    EXPECT_EQ(db().count(from(guart::table)), 0);
}

TEST_P(SaleSave, AReturnAtTheCounterStillPaysItsMoneyBack)
{
    Sale sale = saleOf({"A"});
    sale.lines.rows[0].set(rentitem::rentqty, -1).set(rentitem::tradeqty, -1);
    // saleOf totalled the sale before its quantities were turned negative, so it has to be
    // totalled again. That gives -126, and paying exactly this in cash leaves a change of 0.
    totalSale(sale, context.settings);
    ASSERT_TRUE(sale.header[rent::tamount].isNegative());
    sale.header.set(rent::cashpay, sale.header[rent::tamount]);
    workOutChange(sale.header);
    const Row contract = store(sale);
    EXPECT_EQ(listed({contract}, {rent::tamount, rent::cashpay, rent::retcash}), "-126 -126 0");
    EXPECT_EQ(stored(db(), {recashin::cashpay, recashin::totpay}), "-126 -126");

    // Its deposit goes back by the refund of the deposit slip, not by a deposit below 0 that no slip would hold.
    Sale deposit = saleOf({"A"});
    deposit.lines.rows[0].set(rentitem::rentqty, -1).set(rentitem::tradeqty, -1);
    totalSale(deposit, context.settings);
    deposit.header.set(rent::cashpay, deposit.header[rent::tamount]).set(rent::depcash, -500);
    workOutChange(deposit.header);
    // On a return the refusal goes on to send the cashier to the deposit refund, unlike the
    // shorter text for an ordinary sale. The single contract counted below is the first return.
    EXPECT_EQ(refusalOf([&] { store(deposit); }), "押金金額不可為負數,退還押金請以押金退款辦理");
    EXPECT_EQ(db().count(from(rent::table)), 1);
    EXPECT_EQ(db().count(from(guart::table)), 0);
}

TEST_P(SaleSave, ASaleWithNothingSettledNamesItsContractOnItsReceipt)
{
    // Left on account, or allowed in full: the receipt settles nothing in money, and still names the sale.
    const struct {
        Field<Decimal> means;
        const char* receipt;
        const char* line;
    } cases[] = {{rent::debtamt, "0 0 0", "0 0"}, {rent::discount, "0 126 126", "126 126"}};
    // On account, the receipt stays at 0 because the 126 is still owed. With an allowance, the 126
    // appears as allowance and also counts in the total, on the receipt and on its line, though no
    // cash came in.
    for (const auto& c : cases) {
        Sale sale = saleOf({"A"});
        sale.header.set(c.means, sale.header[rent::tamount]);
        const Row contract = store(sale);
        const QString number = db().lookup(recashtra::cashino, recashtra::tradeno == contract[rent::tradeno]);
        ASSERT_FALSE(number.isEmpty()) << c.receipt;
        EXPECT_EQ(
            listed({*db().find(recashin::cashino, number)}, {recashin::cashpay, recashin::dispay, recashin::totpay}),
            c.receipt);
        EXPECT_EQ(listed(db().rows(from(recashtra::table).where(recashtra::cashino == number)),
                         {recashtra::tdis, recashtra::tpay}),
                  c.line);
    }
}

TEST_P(SaleSave, AStoppedCheckoutServesOnlyTheRetryOfTheSaleItsInvoiceStates)
{
    Sale sale = saleOf({"A", "B"});
    sale.header.set(rent::tradeno, "R00007").set(rent::recpno, "AB00000003").set(rent::rem, "/AB00000003");
    // The flag says whether the invoice was completed, and the one given to servesRetryOf whether
    // the retry wants an invoice. A completed invoice serves a retry either way, one that stopped
    // half-way serves none, and a checkout without an invoice serves only a retry that wants none.
    const StoppedCheckout stopped(sale, true);
    EXPECT_TRUE(stopped.servesRetryOf(sale, true));
    EXPECT_TRUE(stopped.servesRetryOf(sale, false)) << "the invoice is out already";

    const std::pair<const char*, std::function<void(Sale&)>> changes[] = {
        {"a line", [&](Sale& changed) { addItem(changed, context, "A"); }},
        {"a price", [](Sale& changed) { changed.lines.rows[1].set(rentitem::saleprice, 49); }},
        {"a quantity", [](Sale& changed) { changed.lines.rows[0].set(rentitem::rentqty, 2); }},
        {"the customer", [](Sale& changed) { changed.header.set(rent::ctmno, "C12"); }},
        {"the invoice kind", [](Sale& changed) { changed.kind = TaxKind::Duplicate; }},
        {"the tax number", [](Sale& changed) { changed.header.set(rent::idno, "12345678"); }},
    };
    for (const auto& [what, change] : changes) {
        // Each change starts from a fresh copy, so a refusal can be put down to that one change
        // and not to those before it.
        Sale changed = sale;
        change(changed);
        EXPECT_FALSE(stopped.servesRetryOf(changed, true)) << what;
    }
    // Paid otherwise, or kept apart from the invoice, it is the same sale.
    Sale repaid = sale;
    repaid.header.set(rent::cashpay, 999).set(rent::remark, "下午取貨");
    repaid.lines.rows[0].set(rentitem::tradeqty, 3);
    EXPECT_TRUE(stopped.servesRetryOf(repaid, true));

    EXPECT_FALSE(StoppedCheckout(sale, false).servesRetryOf(sale, true)) << "the invoice stopped half-way";
    Sale unprinted = sale;
    unprinted.header.set(rent::recpno, "").set(rent::rem, "");
    EXPECT_TRUE(StoppedCheckout(unprinted, true).servesRetryOf(unprinted, false));
    EXPECT_FALSE(StoppedCheckout(unprinted, true).servesRetryOf(unprinted, true)) << "an invoice is wanted now";
}

TEST_P(SaleSave, AnInvoiceWrittenOffIsListedVoidOwesNothingAndLeavesAStoredContractAlone)
{
    Sale sale = paidSale({"A"});
    sale.header.set(rent::tradeno, "R00007").set(rent::recpno, "AB00000003").set(rent::rem, "/AB00000003");
    // The header still carries the total and payments of the sale, but the row written has a total
    // of 0 and is marked void, so the customer's balance does not rise.
    EXPECT_EQ(writeOffInvoice(context, sale.header), "R00007");
    EXPECT_EQ(stored(db(), {rent::tradeno, rent::ctmno, rent::recpno, rent::rem, rent::outmark, rent::tamount,
                            rent::tkindno}),
              "R00007 C1 AB00000003 /AB00000003 1 0 前台收銀");
    EXPECT_EQ(getunpay(context, "C1"), 0);

    // Stored after all, the contract keeps its own invoice; taken before any contract number, the void draws one.
    EXPECT_EQ(writeOffInvoice(context, sale.header), "R00007");
    // With no contract number on the header the write-off draws its own. R00007 is stored by now,
    // so the next one is R00008.
    sale.header.set(rent::tradeno, "").set(rent::recpno, "AB00000004").set(rent::rem, "");
    EXPECT_EQ(writeOffInvoice(context, sale.header), "R00008");
    EXPECT_EQ(stored(db(), {rent::tradeno, rent::recpno, rent::outmark}), "R00007 AB00000003 1 | R00008 AB00000004 1");
}

TEST_P(SaleSave, EveryDocumentOfASaleCarriesItsCashierAndTheSaleItsShift)
{
    Sale sale = paidSale({"A", "B"});
    sale.mode = SaleMode::BuyOut;
    sale.header.set(rent::salesno, "E07").set(rent::schno, "B");
    store(sale);
    EXPECT_EQ(stored(db(), {rent::salesno, rent::schno}), "E07 B");
    for (const Column& cashier : {rentitem::salesno, guart::salesno, rtoutp::salesno, rtopitem::salesno}) {
        for (const Row& row : db().rows(from(*cashier.table)))
            EXPECT_EQ(row.value(cashier).text(), "E07") << cashier.table->label().toStdString();
    }
}

TEST_P(SaleSave, TheBooksHoldAFrontDeskReceiptToWhatItWritesOff)
{
    store(paidSale({"A"}));
    const auto overpaid = [&](int more) {
        const Row receipt = *db().first(from(recashin::table));
        // Raises the cash and the total together, so the receipt still adds up in itself: 126
        // becomes 136 in both, against a line that writes off 126. That is why the message must
        // name the second rule and not the first.
        db().save(Row(receipt)
                      .set(recashin::cashpay, receipt[recashin::cashpay] + Decimal(more))
                      .set(recashin::totpay, receipt[recashin::totpay] + Decimal(more)));
    };
    overpaid(10);
    const testing::AssertionResult books = booksBalance(db());
    EXPECT_FALSE(books);
    EXPECT_THAT(books.message(), testing::HasSubstr("a front-desk receipt writes off exactly its total"));
    EXPECT_THAT(books.message(), testing::Not(testing::HasSubstr("a receipt's total is the sum of its payments")));
    // Takes the 10 off again, as the balance check after the test would otherwise fail.
    overpaid(-10);
}

TEST_P(SaleSave, TheContractScreenKeepsTheTaxOfAPaidSale)
{
    context.settings.set(pos::priceDecimals, "2");
    context.settings.set(pos::amountDecimals, "2");
    Sale sale = saleOf({"A"});
    // Tax on 101.5 is 5.075, which two decimals round to 5.08. Saving the contract through
    // saveDocument must arrive at the same tax, or a sale paid in full would show a difference.
    sale.lines.rows.front().set(rentitem::saleprice, 101.5_d);
    totalSale(sale, context.settings);
    sale.header.set(rent::cashpay, sale.header[rent::tamount]);
    const Row contract = store(sale);
    EXPECT_EQ(contract[rent::tax], 5.08_d);

    const Row again =
        saveDocument(context, Contract{contract, Lines(db(), views::rentitem_v, contract[rent::tradeno])});
    EXPECT_EQ(again[rent::tax], 5.08_d);
    EXPECT_EQ(again[rent::tamount], again[rent::moneypay]);
}

TEST_P(SaleSave, TypedContractNumbersAreRefusedBeforeThePayment)
{
    context.settings.set(pos::contractNumbering, "1");
    EXPECT_EQ(refusalOf([&] { checkContractNumbering(context.settings); }), "租賃單號請選擇流水號");
}

TEST_P(SaleSave, TwoTillsDrawNoContractNumberTwice)
{
    constexpr int Draws = 40;
    QStringList drawn[2];
    std::thread tills[2];
    for (int till = 0; till < 2; ++till) {
        // Each thread opens its own context on the shared folder, as a second workstation would.
        // The till index is captured by value because the loop goes on changing it, and each
        // thread appends to its own list, read only after both are joined.
        tills[till] = std::thread([&, till] {
            Context station{scratch.folder()};
            for (int draw = 0; draw < Draws; ++draw)
                drawn[till] << drawContractNumber(station, QDate(2024, 3, 5));
        });
    }
    for (std::thread& till : tills)
        till.join();
    QStringList all = drawn[0] + drawn[1];
    all.removeDuplicates();
    // Duplicates were removed first, so 80 numbers remain only if no two of the 2 * 40 draws were
    // alike.
    EXPECT_EQ(all.size(), 2 * Draws);
}

} // namespace
} // namespace kevra
