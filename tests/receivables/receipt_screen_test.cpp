/*
 * Works the receipt screen as a clerk would and compares what it shows with what reaches the
 * database. Customer C1 owes 300 and 500 on two contracts and C2 owes 400 on a third, and the
 * amounts typed in the tests are chosen against those balances. Tests of refusals leave the entry
 * open, correct one thing and save again, so each step relies on the state left by the one before.
 * Others cover layout on a small display, a failing save, copied cheques, user rights and lookup.
 */
#include "clerk.h"
#include "driver/layout_faults.h"

#include <QScrollArea>

namespace kevra {
namespace {

using testing::ElementsAre;

class ReceiptScreenTest : public ClerkTest {
protected:
    ReceiptScreenTest()
    {
        addContract(db, "R1", "C1", 300);
        addContract(db, "R2", "C1", 500);
        addContract(db, "R3", "C2", 400);
    }
};
ON_BOTH_ENGINES(ReceiptScreenTest);

TEST_P(ReceiptScreenTest, SpreadsAPaymentOverTheUnpaidContractsAndPostsItsVoucher)
{
    station.settings().set(pos::receivablesMakeVouchers, "1");
    // The empty condition reaches all the contracts, so they share the currency typed on the
    // receipt below.
    db.update({}, {{rent::curtype, "USD"}});
    Window receipt = openReceipts();
    // Bringing in unpaid contracts is refused until a receipt is being added or edited.
    receipt.press("代入未沖");
    station.expectMessage("新增或修改狀態下，方能執行。").ok();

    // The means and the discount make 200 + 400 + 100 = 700 to spread. R1 takes its full 300 and
    // R2 the remaining 400 of its 500.
    receipt.press("新增")
        .type("客戶代號", "C1")
        .type("幣別", "USD")
        .type("現金", "200")
        .type("期票", "400")
        .type("折讓", "100");
    EXPECT_EQ(receipt.text("匯率NT$"), "31.5000");
    bringInUnpaid(receipt);
    receipt.press("自動沖帳").shot("recashin");
    EXPECT_THAT(receipt.column("沖帳總額(含折讓)"), ElementsAre("300", "400"));
    // Still 300 + 500: the unpaid total does not move until the receipt is saved, after which it
    // reads 100.
    EXPECT_EQ(receipt.text("未收合計"), "800");

    receipt.press("票據明細");
    // The cheque lines have to account for the 400 entered as 期票.
    station.window("recashinckin")
        .addLine({{"票據號碼", "CK1"}, {"票面金額", "400"}, {"託收銀行", "B1"}})
        .shot("recashinckin")
        .press("確定");
    receipt.pressBeside("匯款");
    station.window("getttrem").fill("匯款註記", "末五碼 12345").shot("getttrem").press("確定");
    saveNew(receipt);
    EXPECT_EQ(receipt.text("收支單號"), "V00001");
    EXPECT_EQ(receipt.text("沖帳合計"), "700");
    EXPECT_THAT(receipt.column("目前未收額"), ElementsAre("0", "100"));
    EXPECT_EQ(receipt.text("未收合計"), "100");
    // Neither the account number nor the customer was typed on the cheque line; the account goes
    // with bank B1 and the customer with the receipt.
    EXPECT_EQ(stored(db, {checkin::cashino, checkin::bkaccno, checkin::ctmno}), "A00001 123-456 C1");

    // Once the receipt is saved and no longer being edited, the note can be read but not changed.
    receipt.pressBeside("匯款");
    Window note = station.window("getttrem");
    EXPECT_EQ(note.text("匯款註記"), "末五碼 12345");
    EXPECT_FALSE(note.isEnabled("匯款註記"));
}

TEST_P(ReceiptScreenTest, StandsWholeWithItsTotalsInTheProgramWindowOfASmallDisplay)
{
    station.resizeProgram(1024, 740);
    Window receipt = openReceipts();
    receipt.press("新增").type("客戶代號", "C1");
    bringInUnpaid(receipt);
    receipt.shot("recashin_new_1024");
    const Screen& screen = receipt.screen();
    const auto* body = screen.findChild<QScrollArea*>("body");
    ASSERT_TRUE(body);
    EXPECT_LE(body->widget()->width(), body->viewport()->width()) << "no sideways scroll";
    EXPECT_THAT(layoutFaults(screen), testing::IsEmpty());
    QStringList inSight;
    // The search returns nested and hidden widgets too. A widget scrolled out of view still counts
    // as visible in Qt, so the editor's rectangle is mapped into the viewport and must lie wholly
    // inside it.
    for (const QWidget* widget : screen.findChildren<QWidget*>()) {
        const auto* input = dynamic_cast<const Input*>(widget);
        const QWidget* editor = input ? input->editor() : nullptr;
        if (editor && editor->isVisible() && input->entry().caption.endsWith("合計")
            && body->viewport()->rect().contains(QRect(editor->mapTo(body->viewport(), QPoint()), editor->size())))
            inSight << input->entry().caption;
    }
    EXPECT_THAT(inSight, testing::UnorderedElementsAre("未收合計", "折讓合計", "沖帳合計"));
    EXPECT_EQ(receipt.text("未收合計"), "800");
}

TEST_P(ReceiptScreenTest, SavesTheTrueTotalAndKeepsAnEntryThatItRefuses)
{
    Window receipt = openReceipts();
    receipt.press("新增").type("客戶代號", "C1");
    // The line settles 130 with a 30 discount, which calls for 100 in payment, but none is entered
    // yet. Answering No keeps the entry on screen.
    receipt.addLine({{"租賃單號", "R3"}, {"本筆折讓", "30"}, {"沖帳總額(含折讓)", "130"}}).key(Qt::Key_F3);
    station.expectMessage("沖帳總計不等於實際沖帳總額,是否繼續存檔").answer(Answer::No);
    // With 100 in cash the totals agree, so the next check is reached: R3 belongs to C2, not to
    // C1.
    receipt.fill("現金", "100").key(Qt::Key_F3);
    station.expectMessage("客戶代號與明細租賃資料不合").ok();

    // The copied line starts with nothing settled, otherwise the total would double to 260 and no
    // longer match the payment.
    receipt.typeCell(0, "租賃單號", "R1").press("覆製一行");
    EXPECT_THAT(receipt.column("沖帳總額(含折讓)"), ElementsAre("130", "0"));
    saveNew(receipt);
    EXPECT_EQ(stored(db, {recashin::cashino, recashin::dispay, recashin::totpay}), "A00001 30 130");
}

TEST_P(ReceiptScreenTest, RefusesADiscountBelowZeroBeforeItComparesTheTotals)
{
    Window receipt = openReceipts();
    receipt.press("新增").type("客戶代號", "C1").addLine({{"租賃單號", "R1"}, {"沖帳總額(含折讓)", "300"}});
    // 600 − 100 = 500 does not match the 300 on the line either, so this also proves that the sign
    // is checked before the totals.
    receipt.type("現金", "600").type("折讓", "-100").key(Qt::Key_F3);
    station.expectMessage("折讓不可為負數").ok();
    // Typed on a line, it becomes the receipt's discount.
    receipt.typeCell(0, "本筆折讓", "-50").key(Qt::Key_F3);
    station.expectMessage("折讓不可為負數").ok();
    EXPECT_EQ(receipt.text("折讓"), "-50");
    EXPECT_EQ(db.count(from(recashin::table)), 0);
    receipt.key(Qt::Key_F4);
}

TEST_P(ReceiptScreenTest, RefusesAMeansBelowZeroUnderItsName)
{
    Window receipt = openReceipts();
    // 100 in cash and −5 in another means add up to exactly 95. The totals agree, and only the
    // check on each means can refuse the save.
    receipt.press("新增").type("客戶代號", "C1").addLine({{"租賃單號", "R1"}, {"沖帳總額(含折讓)", "95"}});
    for (const char* means : {"其它1", "預收", "期票"}) {
        receipt.type("現金", "100").type(means, "-5").key(Qt::Key_F3);
        station.expectMessage(QString(means) + "不可為負數").ok();
        EXPECT_EQ(receipt.text(means), "-5");
        // Back to zero, so that the next round has a single negative means and the message can
        // name only that one.
        receipt.type(means, "0");
    }
    EXPECT_EQ(db.count(from(recashin::table)), 0);
    receipt.key(Qt::Key_F4);
}

TEST_P(ReceiptScreenTest, ASaveThatFailsAtItsLastStepStoresNothing)
{
    // With vouchers switched on and the cashi table gone, the save cannot finish. Whatever it had
    // already written must be undone.
    station.settings().set(pos::receivablesMakeVouchers, "1");
    db.dropTable(cashi::table.label());
    Window receipt = openReceipts();
    receipt.press("新增").type("客戶代號", "C1").type("期票", "300").press("票據明細");
    station.window("recashinckin").addLine({{"票據號碼", "CK1"}, {"票面金額", "300"}}).press("確定");
    // The line equals the 300 cheque, so no question about unequal totals comes before the
    // failure.
    receipt.addLine({{"租賃單號", "R1"}, {"沖帳總額(含折讓)", "300"}}).key(Qt::Key_F3);
    station.expectMessage("存檔不成功,請重存!").ok();
    for (const Table* table : {&recashin::table, &checkin::table, &cash::table})
        EXPECT_EQ(db.count(from(*table)), 0);
}

TEST_P(ReceiptScreenTest, TheCopyOfAClearedChequeIsYetToBeCollected)
{
    db.save(Row(recashin::table, {{recashin::cashino, "A"}}));
    // The three last values differ from those of a fresh cheque, so a copy that carried them over
    // would show.
    db.save(Row(checkin::table, {{checkin::cashino, "A"},
                                 {checkin::checkno, "CK1"},
                                 {checkin::amount, 50},
                                 {checkin::outchk, 2},
                                 {checkin::bkmark, 1},
                                 {checkin::disamt, 3}}));
    Window receipt = openReceipts();
    receipt.press("修改").press("票據明細");
    station.window("recashinckin").press("覆製一行").typeCell(1, "票據號碼", "CK2").press("確定");
    saveEdit(receipt);
    // The copy keeps the amount of 50, while outchk goes from 2 to 1 and bkmark and disamt return
    // to 0. The original row is untouched.
    EXPECT_EQ(stored(db, {checkin::cashino, checkin::checkno, checkin::amount, checkin::outchk, checkin::bkmark,
                          checkin::disamt}),
              "A CK1 50 2 1 3 | A CK2 50 1 0 0");
}

TEST_P(ReceiptScreenTest, StartsANewReceiptForACustomerOnlyWithThatRight)
{
    // The first argument, the receipt number, is left empty and the second names the customer, so
    // the screen opens on a new receipt for C1.
    const Request fromCashier{.arguments = {"", "C1"}, .cell = Cell{5, 3}};
    Window receipt = station.ask("recashin", fromCashier);
    EXPECT_EQ(receipt.text("客戶名稱"), "大同營造股份有限公司");
    EXPECT_EQ(receipt.focused(), "客戶代號");
    receipt.key(Qt::Key_F4).press("離開");

    // The second position is now 0. The same request still opens the screen, but it can no longer
    // save.
    station.grant({5, 3}, "1011111111");
    EXPECT_FALSE(station.ask("recashin", fromCashier).isEnabled("存檔"));
}

TEST_P(ReceiptScreenTest, IsFoundByItsWholeNumber)
{
    // One number is short and one long, so a lookup that cut or padded them would miss one.
    // Receipt B belongs to C2 and must be left out by the customer filter.
    for (const char* number : {"A", "TYPED-NUMBER-1"})
        db.save(Row(recashin::table,
                    {{recashin::cashino, number}, {recashin::ctmno, "C1"}, {recashin::datadate, QDate(2024, 3, 5)}}));
    db.save(Row(recashin::table,
                {{recashin::cashino, "B"}, {recashin::ctmno, "C2"}, {recashin::datadate, QDate(2024, 3, 5)}}));
    Window receipt = openReceipts();
    receipt.press("查詢");
    station.window("recashinsfmt").type("客戶代號", "C1").shot("recashinsfmt").press("確定");
    EXPECT_THAT(station.window("lookrecashin").column("客戶代號"), ElementsAre("C1", "C1"));
    station.window("lookrecashin").shot("lookrecashin").pick("TYPED-NUMBER-1");
    EXPECT_EQ(receipt.text("沖帳序號"), "TYPED-NUMBER-1");

    // Browsing is the second way to a receipt; it starts from the long number so that picking A
    // must visibly change the screen.
    receipt.press("瀏灠");
    station.window("lookrecashibrs").choose("排序欄位", "客戶名稱").shot("lookrecashibrs").pick("A");
    EXPECT_EQ(receipt.text("沖帳序號"), "A");
}

} // namespace
} // namespace kevra
