/*
 * Drives the deposit and refund windows from entry to deletion and compares what they show with
 * what the tables hold. Deposits that a test merely needs are saved through the posting rules,
 * while the one under test is typed in. A deposit is stamped on its contract and a refund on its
 * deposit, so the tests follow each step through to the other document.
 */
#include "clerk.h"
#include "receivables/rules/deposit.h"

namespace kevra {
namespace {

using testing::ElementsAre;

class DepositScreenTest : public ClerkTest {
protected:
    DepositScreenTest()
    {
        addContract(db, "R1", "C1", 300);
        addContract(db, "R2", "C2", 500);
    }

    // Saves 1000 in cash without a window, but through saveDocument, so that the contract is
    // stamped as well.
    void addDeposit(const QString& number, const QString& contract)
    {
        saveDocument(station.context(), Deposit{depositFor(db.find(rent::tradeno, contract).value(), QDate(2024, 3, 1))
                                                    .set(guart::grtno, number)
                                                    .set(guart::cashpay, 1000)});
    }
};
ON_BOTH_ENGINES(DepositScreenTest);

TEST_P(DepositScreenTest, AChequeGoesIntoTheRegisterOnlyWithItsOwnDeposit)
{
    Window deposit = openDeposits();
    // The cheque is entered as 299 against 300 on the slip; the two amounts are kept apart, and
    // 299 must come back later.
    deposit.press("新增").type("租賃單號", "R1").type("客戶代號", "C1").type("期票", "300").press("票據明細");
    station.window("guckeckin")
        .type("票據號碼", "CK1")
        .type("票面金額", "299")
        .type("託收銀行", "B1")
        .shot("guckeckin")
        .press("確定");
    deposit.fill("現金", "100").shot("guart").key(Qt::Key_F3);
    station.expectMessage("存檔完成,是否繼續").answer(Answer::Yes);
    // R1 carries 100 in cash plus the 300 from the slip, not the cheque's 299.
    EXPECT_EQ(stored(db, {rent::depcash}), "400 | 0");
    // Changes the register behind the window, so that a later save which wrote the cheque afresh
    // would show.
    db.update(checkin::checkno == "CK1", {{checkin::paybank, "改過"}});

    // R1 already has its deposit, so the save is refused and the focus returns to the contract
    // number, where the next keys replace R1 with R2.
    deposit.type("租賃單號", "R1").key(Qt::Key_F3);
    station.expectMessage("此租賃單號已收過押金，請確認。").ok();
    EXPECT_EQ(deposit.focused(), "租賃單號");
    deposit.keys("R2");
    saveNew(deposit);
    EXPECT_EQ(stored(db, {guart::grtno, guart::tradeno}), "G00001 R1 | G00002 R2");

    // Confirming the cheque window and saving the first deposit again must leave the changed bank
    // alone. The cheque also outlasts the deposit's deletion.
    deposit.press("首筆").press("票據明細");
    EXPECT_EQ(station.window("guckeckin").text("票面金額"), "299");
    station.window("guckeckin").press("確定");
    saveEdit(deposit.press("修改"));
    remove(deposit);
    // Uncleared, with the deposit's customer and date, so that the batches and the lists see it.
    EXPECT_EQ(stored(db, {checkin::checkno, checkin::amount, checkin::cashdate, checkin::paybank, checkin::ctmno,
                          checkin::datadate, checkin::outchk}),
              "CK1 299 2024-03-05 改過 C1 2024-03-05 1");
}

TEST_P(DepositScreenTest, RefusesAMeansBelowZeroAndKeepsTheSlip)
{
    Window deposit = openDeposits();
    deposit.press("新增").type("租賃單號", "R1").type("客戶代號", "C1").type("現金", "-100").type("匯款", "25");
    deposit.key(Qt::Key_F3);
    station.expectMessage("現金不可為負數").ok();
    EXPECT_EQ(deposit.text("租賃單號"), "R1");
    EXPECT_EQ(deposit.text("現金"), "-100.00");
    // The refusal comes before anything is written: there is no slip, and neither contract is
    // stamped.
    EXPECT_EQ(db.count(from(guart::table)), 0);
    EXPECT_EQ(stored(db, {rent::depcash}), "0 | 0");
    deposit.key(Qt::Key_F4);
}

TEST_P(DepositScreenTest, ARefundLoadsAnUnrefundedDepositOfItsCustomer)
{
    addDeposit("G1", "R1");
    addDeposit("G2", "R2");
    Window refund = openRefunds();
    refund.press("新增").click("現金").key(Qt::Key_F3);
    station.expectMessage("請輸入單號").ok();
    // The focus is given to the refund number, which takes none while the program numbers refunds.
    EXPECT_EQ(refund.focused(), "現金");
    refund.type("客戶代號", "C1").press("代入未退");
    // G2 is unrefunded too but belongs to C2, so it must not be offered.
    EXPECT_THAT(station.window("lookunbguart").column("押金單號"), ElementsAre("G1"));
    station.window("lookunbguart").shot("lookunbguart").pick("G1");
    // 800 paid back and 200 kept for damage make up the deposit of 1000.
    refund.type("現金", "800").type("扣款金額", "200").fill("扣款原因", "護欄刮傷").shot("bguart");
    saveNew(refund);
    EXPECT_EQ(stored(db, {bguart::tradeno, bguart::depcash, bguart::totpay, bguart::bpay}), "R1 1000 800 200");

    // A deposit takes one refund. The second attempt is refused and its number cleared from the
    // field.
    refund.press("新增").fill("押金單號", "G1").pressBeside("押金單號");
    station.expectMessage("此押金單已經退過款，請確認。").ok();
    EXPECT_EQ(refund.text("押金單號"), "");
    refund.key(Qt::Key_F4).press("瀏灠");
    station.window("lookbguartbrs").choose("排序欄位", "押金單號").shot("lookbguartbrs").pick("F00001");
    refund.press("列印");
    EXPECT_THAT(station.window("pbguart").shot("pbguart").printed().toStdString(), testing::HasSubstr("護欄刮傷"));
    station.window("pbguart").press("結束離開");
    refund.press("離開");

    Window deposit = openDeposits().shot("guart_refunded");
    EXPECT_EQ(deposit.text("退還註記"), "護欄刮傷");
    // The deletion is confirmed first and refused afterwards, so the refusal is the message that
    // follows the helper's own.
    remove(deposit);
    station.expectMessage("請先刪除退款單").ok();
}

/// Ctrl+End in the list of a customer's unrefunded deposits goes to the last of them at once, however many pages of
/// them there are.
TEST_P(DepositScreenTest, TheListOfUnrefundedDepositsGoesToTheLastOfThemAtOnce)
{
    Rows deposits;
    // The numbers are padded to four digits so that their order as text is their order as numbers,
    // which makes G0250 the last. The rows go straight into the table, without contracts to post
    // to.
    for (int number = 1; number <= 250; ++number)
        deposits.push_back(Row(guart::table, {{guart::grtno, QString("G%1").arg(number, 4, 10, QChar('0'))},
                                              {guart::tradeno, QString("X%1").arg(number)},
                                              {guart::ctmno, "C1"},
                                              {guart::cashpay, 1000},
                                              {guart::totpay, 1000}}));
    db.insert(deposits);
    Window refund = openRefunds();
    refund.press("新增").type("客戶代號", "C1").press("代入未退");
    Window unrefunded = station.window("lookunbguart");
    unrefunded.key(Qt::Key_End, Qt::ControlModifier).shot("lookunbguart_end");
    // Reaching the end must not load all 250 rows into the list.
    EXPECT_LE(unrefunded.lineCount(), 100);
    unrefunded.key(Qt::Key_Return);
    EXPECT_EQ(refund.text("押金單號"), "G0250");
    refund.key(Qt::Key_F4);
}
TEST_P(DepositScreenTest, ASoughtContractBringsItsCustomerAndADeleteEndsOnTheLastDeposit)
{
    addDeposit("A1", "R1");
    addContract(db, "R3", "C1", 10);
    addDeposit("A2", "R3");
    Window deposit = openDeposits();
    // Picking a contract in the search window also fills in its customer and moves the focus
    // there.
    deposit.press("新增").click("租賃單號").key(Qt::Key_F2);
    station.window("seekrent").pick("R2");
    EXPECT_EQ(deposit.text("客戶代號"), "C2");
    EXPECT_EQ(deposit.focused(), "客戶代號");
    saveNew(deposit);

    // In order of number the deposits are A1, A2 and G00001. Deleting A1 goes to the last of them,
    // not to its neighbour A2.
    remove(deposit.press("首筆"));
    EXPECT_EQ(deposit.text("押金單號"), "G00001");
}

TEST_P(DepositScreenTest, TheQueryGoesByNumberOrByDatesAndCustomer)
{
    addDeposit("G1", "R1");
    addDeposit("G2", "R2");
    Window deposit = openDeposits();
    deposit.press("查詢");
    Window query = station.window("guartsfmt").type("押金單號", "G2").shot("guartsfmt");
    // A number settles the customer, so the name appears and the customer's code is locked.
    EXPECT_EQ(query.text("客戶名稱"), "永豐水電工程行");
    EXPECT_FALSE(query.isEnabled("客戶代號"));
    // With the number cleared, the list still leaves out G1, which was made for the same day but
    // for another customer.
    query.type("押金單號", "").press("確定");
    EXPECT_THAT(station.window("lookguart").column("押金單號"), ElementsAre("G2"));
    station.window("lookguart").pick("G2");
    EXPECT_EQ(deposit.text("租賃單號"), "R2");
}

} // namespace
} // namespace kevra
