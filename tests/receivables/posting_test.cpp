/*
 * Tests the posting rules for receipts, deposits and refunds on both engines, without windows.
 * Documents are built in memory, saved through saveDocument and mostly judged by the totals they
 * leave on contracts, instalments and deposits. Saving again must replace the earlier effect of a
 * document and deleting must take it back, so the books are compared after every test. Some tests
 * open further workstations on the same data to check that saves running at once wait for each
 * other.
 */
#include "fixtures.h"
#include "receivables/rules/deposit.h"
#include "receivables/rules/instalment_plan.h"
#include "receivables/rules/receipt.h"
#include "receivables/rules/refund.h"
#include "receivables/rules/write_off.h"
#include "schema/views.h"
#include "support/books.h"

#include <future>
#include <thread>

namespace kevra {
namespace {

// Matches a callable that throws a Refusal whose message contains the text, so the tests give only
// the telling part of it.
auto refusesWith(const char* text)
{
    return testing::ThrowsMessage<Refusal>(testing::HasSubstr(text));
}

class PostingTest : public ReceivablesTest {
protected:
    // R1 and R2 each have one instalment over their whole total; R3 has none.
    PostingTest()
    {
        addInstalment(database, addContract(database, "R1", "A1", 300), 1, 300);
        addInstalment(database, addContract(database, "R2", "A1", 500), 1, 500);
        addContract(database, "R3", "A1", 400);
    }
    void TearDown() override { EXPECT_TRUE(booksBalance(database)); }

    // Builds a receipt in memory only. Contracts are taken as given, including blank, unknown or
    // repeated ones, since several tests need such lines.
    static Receipt receiptOver(const QString& number, const QStringList& contracts, const Decimal& each = 0)
    {
        Receipt receipt = Receipt::blank();
        receipt.header.set(recashin::cashino, number).set(recashin::ctmno, "A1");
        for (const QString& contract : contracts)
            receipt.contracts.append().set(recashtra::tradeno, contract).set(recashtra::tpay, each);
        return receipt;
    }

    // Reads the receipt back after the save, so that a test goes on with the stored lines and not
    // with those it typed.
    Receipt saved(const Receipt& receipt) { return Receipt::read(database, saveDocument(context, receipt)); }

    Row deposit(const QString& number, const QString& contract)
    {
        return saveDocument(
            context,
            Deposit{Row(guart::table, {{guart::grtno, number}, {guart::tradeno, contract}, {guart::cashpay, 100}})});
    }
};
ON_BOTH_ENGINES(PostingTest);

TEST_P(PostingTest, AReceiptPaysContractsAndInstalmentsAndGivesThemBack)
{
    // GONE names no contract and the last line is blank; neither may stop the save.
    Receipt receipt = receiptOver("LONG-NUMBER-1", {"R1", "R2", "GONE", ""}, 300);
    // The discount is part of the line's 300, so R1 receives 200 in money and 100 in discount. The
    // line for R3 has a discount but no payment and posts nothing.
    receipt.contracts.rows[0].set(recashtra::tdis, 100);
    receipt.contracts.append().set(recashtra::tradeno, "R3").set(recashtra::tdis, 50);
    bringInInstalments(database, receipt.contracts, receipt.instalments);
    receipt.instalments.stamp(recashtrd::tpay, 120);
    receipt.cheques.append().set(checkin::checkno, "CK1").set(checkin::amount, 500);
    // A cheque without an amount does not reach the register, as the last check of this test
    // shows.
    receipt.cheques.append().set(checkin::checkno, "NO AMOUNT");
    receipt = saved(receipt);
    EXPECT_EQ(stored(database, {rent::moneypay, rent::discount}), "200 100 | 300 0 | 0 0");
    EXPECT_EQ(stored(database, {rentitemd::moneypay}), "120 | 120");
    EXPECT_TRUE(booksBalance(database));

    // Numbers that differ only at the far end count as the same, while the shorter LONG-NUMB is a
    // number of its own, although the stored one starts with it.
    EXPECT_THAT([&] { saved(receiptOver("LONG-NUMBER-2", {})); }, refusesWith("此編號已存在檔內"));
    saved(receiptOver("LONG-NUMB", {}));

    // Saving again with 0 gives back the 120 of the first instalment and leaves the other.
    receipt.instalments.rows[0].set(recashtrd::tpay, 0);
    receipt = saved(receipt);
    EXPECT_EQ(stored(database, {rentitemd::moneypay}), "0 | 120");

    deleteDocument(context, receipt);
    // A second deletion of the same receipt must not take the money off the contracts twice.
    deleteDocument(context, receipt);
    EXPECT_EQ(stored(database, {rent::moneypay, rent::discount}), "0 0 | 0 0 | 0 0");
    // The cheque stays in the register after its receipt is gone.
    EXPECT_EQ(stored(database, {checkin::cashino, checkin::checkno, checkin::ctmno, checkin::outchk}),
              "LONG-NUMBER-1 CK1 A1 1");
}

// Each statement is a round trip to the server, so settling many contracts must not send more of them than a few.
TEST_P(PostingTest, AReceiptForManyContractsSendsNoMoreStatementsThanForTwo)
{
    QStringList contracts;
    for (int index = 1; index <= 20; ++index)
        addContract(database, contracts.emplace_back(QString("M%1").arg(index, 2, 10, QChar('0'))), "A1", 100);
    int statements = 0;
    // Counts the statements of checking and saving together. The empty trace at the end keeps
    // later lookups out of the count.
    const auto costs = [&](const Receipt& receipt) {
        statements = 0;
        database.trace([&](const QString&, const QVariantList&) { ++statements; });
        checkLines(database, receipt);
        saveDocument(context, receipt);
        database.trace({});
        return statements;
    };

    const int forTwo = costs(receiptOver("P1", contracts.mid(0, 2), 10));
    const int forTwenty = costs(receiptOver("P2", contracts, 10));
    // SQLite takes new rows one by one, since it has no server to go to.
    if (GetParam() == Engine::Postgres)
        EXPECT_EQ(forTwenty, forTwo);
    // M01 was paid 10 by both receipts, M20 only by the second.
    EXPECT_EQ(database.lookup(rent::moneypay, rent::tradeno == "M01"), 20);
    EXPECT_EQ(database.lookup(rent::moneypay, rent::tradeno == "M20"), 10);
}

TEST_P(PostingTest, AReceiptRefusesStrangersAndRepeats)
{
    // A12 starts with A1, so this contract is caught only if customer codes are compared whole.
    addContract(database, "R9", "A12", 50);
    EXPECT_THAT([&] { saved(receiptOver("A", {"R1", "R9"}, 1)); }, refusesWith("客戶代號與明細租賃資料不合"));
    EXPECT_THAT([&] { saved(receiptOver("A", {"R1", "R1"}, 1)); }, refusesWith("重複"));
    // A discount below 0 would leave the contract owing more than before while the receipt shows less than was paid.
    Receipt negative = receiptOver("A", {"R1"}, 100);
    // 600 less 500 makes exactly the 100 on the line, so comparing totals alone would not catch
    // it.
    negative.header.set(recashin::cashpay, 600).set(recashin::dispay, -500);
    EXPECT_THAT([&] { saved(negative); }, refusesWith("折讓不可為負數"));
    negative.header.set(recashin::dispay, 0);
    negative.contracts.rows[0].set(recashtra::tdis, -50);
    EXPECT_THAT([&] { saved(negative); }, refusesWith("租賃單 R1 的本筆折讓不可為負數"));
    // R9 must be missing here as well, since its customer merely starts with A1.
    EXPECT_EQ(
        listed(database.rows(unpaidContracts(receiptOver("A", {}).header, {}, QDate(2024, 3, 1))), {rent::tradeno}),
        "R1 | R2 | R3");
}

TEST_P(PostingTest, TwoEditsOfOneReceiptLeaveTheLastLinesAndATrueTotal)
{
    // Both edits start from the same stored receipt, as when two workstations have it open.
    Receipt first = saved(receiptOver("A", {"R1"}, 100));
    Receipt second = first;
    first.header.set(recashin::cashpay, 70);
    first.contracts.append().set(recashtra::tradeno, "R2").set(recashtra::tpay, 10);
    second.header.set(recashin::ttpay, 5);
    second.contracts.append().set(recashtra::tradeno, "R2").set(recashtra::tpay, 20);
    saved(first);
    // The total of 75 joins the 70 from the first edit with the 5 from the second, so the second
    // save must not put back the old cash it was loaded with.
    EXPECT_EQ(saved(second).header[recashin::totpay], 75);
    // Lines are replaced, not merged: R2 has the 20 of the last save, not 30.
    EXPECT_EQ(stored(database, {rent::moneypay}), "100 | 20 | 0");
}

TEST_P(PostingTest, StationsPayingAtOnceLoseNothingAndTakeOneDeposit)
{
    // Runs on its own thread with its own context and connection. Only a Refusal is caught;
    // anything else leaving the thread would end the whole test program.
    const auto work = [this](const QString& name, const QStringList& contracts) {
        Context station(scratch.folder());
        openData(station);
        for (int count = 0; count < 15; ++count)
            saveDocument(station, receiptOver(name + QString::number(count), contracts, 1));
        for (const QString& contract : contracts) {
            try {
                saveDocument(station,
                             Deposit{Row(guart::table, {{guart::grtno, name + contract}, {guart::tradeno, contract}})});
            } catch (const Refusal&) {
                // The other station was first.
            }
        }
    };
    {
        // The contracts come in opposite order, so saves that locked them in the order of their
        // lines could block each other for good. The closing brace joins both threads before the
        // totals are read.
        const std::jthread one(work, "A", QStringList{"R1", "R2"});
        const std::jthread other(work, "B", QStringList{"R2", "R1"});
    }
    // Two stations times 15 receipts of 1 make 30 on each contract. Of the four deposits tried,
    // one for each contract remains.
    EXPECT_EQ(stored(database, {rent::moneypay}), "30 | 30 | 0");
    EXPECT_EQ(database.count(from(guart::table)), 2);
}

TEST_P(PostingTest, OnlyANewReceiptPostsAVoucher)
{
    context.settings.set(pos::receivablesMakeVouchers, "1");
    Receipt receipt = receiptOver("A1", {"R1", "R2"}, 150);
    // 280 by cheque and 20 in discount cover the two lines of 150.
    receipt.header.set(recashin::checkpay, 280).set(recashin::dispay, 20);
    receipt.contracts.rows[1].set(recashtra::rem, "尾款");
    receipt.cheques.append().set(checkin::checkno, "CK1").set(checkin::amount, 280);
    // Must come before the save, which posts the voucher under the number in the header.
    takeVoucherNumber(context, receipt.header);
    receipt = saved(receipt);

    // Neither the changed cash nor the deletion touches the voucher: it stays the only one, still
    // at 300.
    receipt.header.set(recashin::cashpay, 1);
    takeVoucherNumber(context, receipt.header);
    deleteDocument(context, saved(receipt));
    EXPECT_EQ(stored(database, {cash::tradeno, cash::tpricea, cash::cashino2}), "V00001 300 A1");
    // One line for each contract paid, with the remark of the receipt's line; the cheque and its
    // full 280 are repeated on both.
    EXPECT_EQ(
        stored(database, {cashi::line_no, cashi::itemno, cashi::rem, cashi::tpricea, cashi::checkno, cashi::amount}),
        "1 4100  150 CK1 280 | 1 4100 尾款 150 CK1 280");

    // With this setting a header without a voucher number is refused, while the receipt that took
    // one passes.
    context.settings.set(pos::voucherNumbering, "1");
    EXPECT_THAT([&] { checkCashBook(context.settings, Row(recashin::table)); }, refusesWith("收支單號未設定流水號"));
    checkCashBook(context.settings, receipt.header);
    context.settings.set(pos::receivableCashItem, "");
    EXPECT_THAT([&] { checkCashBook(context.settings, receipt.header); }, refusesWith("科目未設定"));
}

TEST_P(PostingTest, AutomaticWriteOffSpreadsTheDiscountThenTheMoney)
{
    // A contract with a negative total gives money to the spread instead of taking it.
    addContract(database, "OVERPAID", "A1", -50);
    const struct {
        QStringList contracts;
        int cash, discount;
        // Each pair is the discount and then the payment including it. In the first case R1 takes
        // all 100 of discount and 200 of the cash, R2 gets the other 400, and R3 nothing; the
        // blank line is dropped. In the last, the overpaid 50 is added to the discount, so R1 gets
        // 50 and then 100 in cash.
        const char* lines;
    } cases[] = {
        {{"R1", "", "R2", "R3"}, 600, 100, "100 300 | 0 400 | 0 0"},
        {{"R1", "R2"}, 10, 350, "300 300 | 50 60"},
        {{"GONE", "R1"}, 999, 0, "0 0 | 0 300"},
        {{"OVERPAID", "R1"}, 100, 0, "-50 -50 | 50 150"},
    };
    for (const auto& [contracts, cash, discount, lines] : cases) {
        Receipt receipt = receiptOver("A", contracts, 77); // left from an earlier spread
        receipt.header.set(recashin::cashpay, cash).set(recashin::dispay, discount);
        writeOffAutomatically(database, receipt.header, receipt.contracts);
        EXPECT_EQ(listed(receipt.contracts.rows, {recashtra::tdis, recashtra::tpay}), lines);
    }

    // What this receipt has already paid counts as open again. R1 is fully paid by it yet keeps
    // its 300, and R2 takes its whole 500 and not just the 200 still owing.
    Receipt settled = saved(receiptOver("A", {"R1", "R2"}, 300));
    settled.header.set(recashin::cashpay, 900);
    writeOffAutomatically(database, settled.header, settled.contracts);
    EXPECT_EQ(listed(settled.contracts.rows, {recashtra::tpay}), "300 | 500");
}

TEST_P(PostingTest, ADepositFollowsItsContractAndARefundItsDeposit)
{
    Row first = deposit("G1", "R1");
    const Row second = deposit("G2", "R2");
    // A number is the document's own, however the save was reached.
    EXPECT_THAT([&] { deposit("G1", "R3"); }, refusesWith(NumberInUse));
    EXPECT_THAT([&] { saveDocument(context, Deposit{Row(first).set(guart::tradeno, "R2")}); },
                refusesWith("已收過押金"));
    // Moving G1 from R1 to R3 clears the stamp on R1 and puts 100 plus 5 on R3.
    first = saveDocument(context, Deposit{first.set(guart::tradeno, "R3").set(guart::ttpay, 5)});
    EXPECT_EQ(stored(database, {rent::grtno, rent::depcash}), " 0 | G2 100 | G1 105");

    Row refund = saveDocument(context, Refund{Row(bguart::table, {{bguart::bgrtno, "F1"}, {bguart::grtno, "G1"}})});
    loadDeposit(database, refund);
    EXPECT_EQ(refund[bguart::depcash], 105);
    Row twice(bguart::table, {{bguart::bgrtno, "F2"}, {bguart::grtno, "G1"}});
    EXPECT_THAT([&] { saveDocument(context, Refund{twice}); }, refusesWith("此押金單已經退過款"));
    // F1 is taken and G1 is refunded; the number is the first to be refused.
    EXPECT_THAT([&] { saveDocument(context, Refund{Row(twice).set(bguart::bgrtno, "F1")}); }, refusesWith(NumberInUse));
    EXPECT_THAT([&] { deleteDocument(context, Deposit{first}); }, refusesWith("F1"));

    // Pointing the refund at G2 frees G1 and stamps G2 in its place.
    refund = saveDocument(context, Refund{refund.set(bguart::grtno, "G2")});
    EXPECT_EQ(stored(database, {guart::bgrtno}), " | F1");
    // G1 could be refunded again, but the contract is checked as well, and R3 already counts as
    // refunded.
    EXPECT_THAT([&] { saveDocument(context, Refund{twice.set(bguart::tradeno, "R3")}); },
                refusesWith("此租賃單號已退過款"));
    // G1 can go now that no refund names it; G2 has to wait until its refund is deleted.
    deleteDocument(context, Deposit{first});
    deleteDocument(context, Refund{refund});
    deleteDocument(context, Deposit{second});
    EXPECT_EQ(stored(database, {rent::depcash}), "0 | 0 | 0");
}

TEST_P(PostingTest, ADepositTakesNoMeansBelowZero)
{
    // Below 0 beside another means, the slip would show less than was handed over and stamp that on its contract.
    const struct {
        Column means;
        const char* refusal;
    } cases[] = {
        {guart::cashpay, "現金不可為負數"}, {guart::ttpay, "匯款不可為負數"}, {guart::checkpay, "期票不可為負數"}};
    for (const auto& c : cases) {
        // For the other two means the 25 in cash stays beside the -100, so the slip would come to
        // -75.
        Row slip(guart::table, {{guart::grtno, "G1"}, {guart::tradeno, "R1"}, {guart::cashpay, 25}});
        slip.setValue(c.means, Decimal(-100));
        EXPECT_THAT([&] { saveDocument(context, Deposit{slip}); }, refusesWith(c.refusal));
        // A deposit can also be saved inside a posting that is already open, and that way must
        // refuse it too.
        EXPECT_THAT([&] { post(context, [&](Posting& posting) { saveContractDeposit(posting, {slip}); }); },
                    refusesWith(c.refusal));
    }
    EXPECT_EQ(database.count(from(guart::table)), 0);
    EXPECT_EQ(database.lookup(rent::depcash, rent::tradeno == "R1"), 0);
}

TEST_P(PostingTest, ADepositWaitsForARefundBeingSavedAndStaysUnderIt)
{
    const Row first = deposit("G1", "R1");
    Context otherStation(scratch.folder());
    Database& other = openData(otherStation);
    // Declared outside the transaction because a future from std::async waits in its destructor;
    // inside, it could wait for a lock that is released only afterwards.
    std::future<void> deleting;
    other.transaction([&] {
        // Another workstation's refund of G1 has begun its save when this one deletes G1.
        other.lockKey(bguart::grtno, "G1");
        // Needs std::launch::async: a deferred call would not start before get. The timeout shows
        // that the deletion is held up by the lock and has neither finished nor failed.
        deleting = std::async(std::launch::async, [&] { deleteDocument(context, Deposit{first}); });
        EXPECT_EQ(deleting.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
        saveDocument(otherStation, Refund{Row(bguart::table, {{bguart::bgrtno, "F1"}, {bguart::grtno, "G1"}})});
    });
    // get rethrows what the deletion threw: once it had the lock it found refund F1 and left the
    // deposit in place.
    EXPECT_THAT([&] { deleting.get(); }, refusesWith("F1"));
    EXPECT_EQ(stored(database, {guart::grtno, guart::bgrtno}), "G1 F1");
}

TEST_P(PostingTest, APlanIsDividedIntoWholeSharesUntilOneIsPaid)
{
    Row contract = database.find(rent::tradeno, "R1").value();
    Lines plan(database, views::rentitemd_v, "R1");
    // Kept because dividing replaces the lines in memory, and the last check needs the stored
    // ones.
    const Lines asStored = plan;
    const InstalmentTerms terms{1000.5_d, 3, QDate(2024, 1, 31)};
    dividePlan(database, contract, plan, terms);
    // A third of 1000.5 is cut to 333, and the last share takes the rest, 334.5. Each date is a
    // month after the one before, so once February has shortened the 31st to the 29th, March stays
    // on the 29th.
    EXPECT_EQ(listed(plan.rows, {rentitemd::paynum, rentitemd::pamount, rentitemd::ppaydate, rentitemd::pkno}),
              "1 333 2024-01-31 3 | 2 333 2024-02-29 4 | 3 334.5 2024-03-29 5");
    // The number of parts must be whole and within limits: 0, 2.5 and 1000 are all refused.
    for (const Decimal& parts : {0_d, 2.5_d, 1000_d})
        EXPECT_THAT([&] { checkTerms({1, parts, terms.start}); }, refusesWith("期別"));

    Receipt receipt = receiptOver("A", {"R1"});
    bringInInstalments(database, receipt.contracts, receipt.instalments);
    // Even a payment of 1 fixes the plan, and the refusal names the receipt that made it.
    receipt.instalments.stamp(recashtrd::tpay, 1);
    saved(receipt);
    plan = asStored;
    EXPECT_THAT([&] { dividePlan(database, contract, plan, terms); }, refusesWith("已由收款單 A 沖帳"));
}

} // namespace
} // namespace kevra
