/*
 * Follows a rental through contract, instalment plan, deposit, receipts and refund, then undoes it
 * all and expects the contract's sums to return to zero. The screens share one database, and
 * saving or deleting in one changes the sums stored on the contract, so every figure depends on
 * the steps before it. Two shorter tests cover what protects a partly paid instalment and how the
 * contract's deposit window deals with numbers and with a deposit taken while it is open.
 */
#include "clerk.h"
#include "receivables/rules/deposit.h"

namespace kevra {
namespace {

using testing::ElementsAre;

class RentalToPayment : public ClerkTest {
protected:
    Window openContracts() { return station.open("租借管理", "租  賃  單管理系統"); }

    // The receipt needs a contract line before this is called. Row 0 is the first instalment still
    // unpaid: once 2,625 has settled the first, the next call lands on the second.
    void payInstalment(Window& receipt, const QString& amount)
    {
        receipt.press("分期沖帳");
        station.window("cashtrd").press("未沖分期帶入").typeCell(0, "沖帳金額", amount).shot("cashtrd").press("確定");
    }
};
ON_BOTH_ENGINES(RentalToPayment);

TEST_P(RentalToPayment, RunsFromContractToRefundAndBackAgain)
{
    Window contract = openContracts();
    contract.press("新增").type("客戶代號", "C1").addLine({{"品項代號", "A"}, {"計價數量", "10"}}).press("分期");
    // 10 × 1,000 plus 5% tax is 10,500, and a quarter of that is 2,625.
    Window plan = station.window("coscpay").type("期別", "4").press("期別計算").shot("coscpay");
    EXPECT_THAT(plan.column("金額"), ElementsAre("2,625", "2,625", "2,625", "2,625"));
    plan.press("確定");
    saveNew(contract);

    // Cancelling must leave no deposit behind, or the second attempt would be refused as already
    // taken.
    contract.press("收押金");
    station.window("newguart2").type("現金", "500").press("取消");
    EXPECT_EQ(db.count(from(guart::table)), 0);
    contract.press("收押金");
    station.window("newguart2").type("現金", "2000").fill("匯款", "1000").shot("newguart2").key(Qt::Key_F3);
    station.expectMessage("處理成功").ok();
    EXPECT_EQ(stored(db, {rent::grtno, rent::depcash}), "G00001 3000");
    EXPECT_EQ(contract.text("押金單號"), "G00001");
    EXPECT_TRUE(booksBalance(db));
    contract.press("收押金");
    station.expectMessage("此租賃單已收過押金，請確認。").ok();

    Window receipt = openReceipts();
    // 2,600 in cash + 25 discount settles the first instalment of 2,625 exactly.
    receipt.press("新增").type("客戶代號", "C1").type("現金", "2600").type("折讓", "25");
    bringInUnpaid(receipt);
    payInstalment(receipt.press("自動沖帳"), "2625");
    saveNew(receipt);

    receipt.press("新增").type("客戶代號", "C1").type("期票", "2000").press("票據明細");
    station.window("recashinckin").addLine({{"票據號碼", "CK1"}, {"票面金額", "2000"}}).press("確定");
    bringInUnpaid(receipt);
    payInstalment(receipt.press("自動沖帳"), "2000");
    saveNew(receipt);
    EXPECT_EQ(stored(db, {rentitemd::moneypay}), "2625 | 2000 | 0 | 0");

    // By hand: 10 × 1,000 = 10,000 and 5% tax 500; settled 2,600 + 25 discount + 2,000 = 4,625; owed 10,500 − 4,625.
    Window statement = station.open("帳款管理", "請款對帳單明細表");
    const QString printed = statement.type("lcEctmno", "C1").printed().simplified();
    for (const char* line : {"本期金額 10,000", "本期稅額 500", "本期已收及折讓 4,625", "應收總計 5,875"})
        EXPECT_THAT(printed.toStdString(), testing::HasSubstr(line));
    statement.press("結束離開");

    // This is the second receipt: its 2,000 cheque and 5,875 in cash make 7,875, which with the
    // first receipt's 2,625 covers all 10,500.
    saveEdit(receipt.press("修改").type("現金", "5875").press("自動沖帳"));
    EXPECT_EQ(receipt.cell(0, "目前未收額"), "0");
    // Without its discount the first receipt settles only 2,600, so the contract shows 2,600 +
    // 7,875 = 10,475 paid and 25 is owed again.
    saveEdit(receipt.press("首筆").press("修改").type("折讓", "0").press("自動沖帳"));
    EXPECT_EQ(stored(db, {rent::moneypay, rent::discount}), "10475 0");

    Window deposit = openDeposits();
    // The transfer of 1,000 stays, so the deposit grows to 3,500 and that is what the refund has
    // to give back.
    saveEdit(deposit.press("修改").fill("現金", "2500"));
    deposit.press("離開");
    Window refund = openRefunds();
    saveNew(refund.press("新增").fill("押金單號", "G00001").pressBeside("押金單號").fill("現金", "3500"));
    // 3,400 paid out and 100 deducted still account for the full 3,500.
    saveEdit(refund.press("修改").pressBeside("押金單號").type("扣款金額", "100").fill("現金", "3400"));
    EXPECT_EQ(stored(db, {bguart::depcash, bguart::totpay}), "3500 3400");

    // Taken down in reverse: the refund goes before the deposit it refers to, and both receipts go
    // before the contract is changed and deleted.
    remove(refund);
    refund.press("離開");
    deposit = openDeposits();
    remove(deposit);
    deposit.press("離開");
    remove(receipt);
    remove(receipt);
    EXPECT_EQ(stored(db, {rent::moneypay, rent::discount, rent::depcash, rent::grtno}), "0 0 0 ");
    EXPECT_EQ(stored(db, {rentitemd::moneypay}), "0 | 0 | 0 | 0");

    contract.press("修改").typeCell(0, "計價數量", "3");
    saveNew(contract);
    // Deleting the contract must take its instalments with it.
    contract.press("刪除");
    station.expectMessage("刪除").answer(Answer::Yes);
    EXPECT_EQ(db.count(from(rentitemd::table)), 0);
}

TEST_P(RentalToPayment, APaidInstalmentStaysAndItsCopyStartsUnpaid)
{
    addInstalment(db, addContract(db, "R1", "C1", 900), 1, 900, QDate(2024, 4, 1));
    Window receipt = openReceipts();
    payInstalment(receipt.press("新增").type("客戶代號", "C1").addLine({{"租賃單號", "R1"}}), "100");
    saveNew(receipt);

    Window contract = openContracts();
    // Outside editing, the plan can be looked at but recalculation is not offered.
    contract.press("分期");
    EXPECT_FALSE(station.window("coscpay").offers("期別計算"));
    station.window("coscpay").press("確定");

    contract.press("修改").press("分期");
    // 100 has been paid on this instalment, so it can be neither deleted nor recalculated, even
    // after the clerk agrees to replace the lines.
    Window plan = station.window("coscpay").press("刪除一行");
    station.expectMessage("不可刪除或重新計算").ok();
    plan.press("期別計算");
    station.expectMessage("明細內已有資料，是否重新代入").answer(Answer::Yes);
    station.expectMessage("不可刪除或重新計算").ok();
    plan.press("覆製一行").addLine({{"期別", "3"}, {"金額", "5"}}).press("確定");
    saveNew(contract);
    // The paid line keeps its 100, while both new lines take the due date 2024-04-01 and start
    // with nothing paid.
    EXPECT_EQ(stored(db, {rentitemd::pkno, rentitemd::ppaydate, rentitemd::moneypay}),
              "1 2024-04-01 100 | 3 2024-04-01 0 | 4 2024-04-01 0");
}

TEST_P(RentalToPayment, TheContractsDepositAsksForATypedNumberAndYieldsToOneTakenMeanwhile)
{
    station.settings().set(pos::depositNumbering, "1");
    const Row first = addContract(db, "R1", "C1", 900);
    saveDocument(station.context(),
                 Deposit{depositFor(addContract(db, "R2", "C1", 900), {}).set(guart::grtno, "USED")});
    openContracts().press("收押金");
    Window deposit = station.window("newguart2").press("存檔");
    station.expectMessage("請輸入單號").ok();
    // No field is named here, so the text arrives only if the refusal left the focus on the
    // number. USED already belongs to the deposit of R2.
    deposit.keys("USED").shot("newguart2_typed").press("存檔");
    station.expectMessage("此編號已存在檔內").ok();

    // R1 receives a deposit while the window is still open. SECOND is a free number, so the
    // refusal can only come from looking at the contract again on saving.
    saveDocument(station.context(), Deposit{depositFor(first, {}).set(guart::grtno, "FIRST")});
    deposit.fill("押金單號", "SECOND").press("存檔");
    station.expectMessage("此租賃單已收過押金，請確認。").ok();
    EXPECT_EQ(stored(db, {rent::grtno}), "FIRST | USED");
}

} // namespace
} // namespace kevra
