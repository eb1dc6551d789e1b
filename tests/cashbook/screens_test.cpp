/*
 * Drives the cash book's windows as a user would, by typing, pressing and picking, and compares
 * what reaches the database. Each test opens its window from the menu, saves with F3 and answers
 * the message that follows before it reads the tables. The fixture supplies items and customers,
 * and after each test the books must still balance.
 */
#include "driver/station.h"
#include "vouchers.h"

namespace kevra {
namespace {

using testing::ElementsAre;

class CashBookScreens : public StationTest {
protected:
    CashBookScreens() { addItems(db); }
    void TearDown() override { EXPECT_TRUE(booksBalance(db)); }

    Window open(const QString& bar) { return station.open("選購精靈", bar); }
    QString vouchers() { return stored(db, {cash::tradeno, cash::datadate, cash::tpricea, cash::tpriceb}); }
    QString lines()
    {
        return stored(db, {cashi::tradeno, cashi::line_no, cashi::datadate, cashi::itemno, cashi::tpricea,
                           cashi::tpriceb, cashi::ctmno});
    }
};
ON_BOTH_ENGINES(CashBookScreens);

TEST_P(CashBookScreens, ItemsKeepTheirNumbersAndLoseBlankCodes)
{
    // Leaves a gap at E02, which the seek below asks for, and 2 as the highest number among the
    // items added.
    db.remove(costi::table, costi::itemno == "E02");
    Window items = open("費用科目資料建立").press("修改");
    items.addLine({{"科目代號", "E03"}, {"科目名稱", "郵資"}}).addLine({{"科目代號", ""}, {"科目名稱", "無代號"}});
    // Rows count from zero: 4100 and 5100 come first, so row 2 is E01. The second E01 is stored as
    // a line of its own.
    items.addLine({{"科目代號", "E01"}, {"科目名稱", "同代號"}}).typeCell(2, "科目名稱", "電費").shot("costi");
    items.key(Qt::Key_F3);
    station.expectMessage("存檔完畢!").ok();
    // New lines are numbered after the highest, 3 and 4; the line without a code is dropped and
    // uses up no number.
    EXPECT_EQ(stored(db, {costi::itemno, costi::itemname, costi::pkno}),
              "4100 租賃收入 1 | 5100 進貨支出 2 | I01 租金收入 1 | E01 電費 2 | E03 郵資 3 | E01 同代號 4");

    Window seek = station.ask("seekcosti", {.arguments = {"E02"}});
    // With no E02 to stand on, the list begins at the next code after it.
    EXPECT_THAT(seek.column("科目代號"), ElementsAre("E03", "I01"));
    seek.pick("E03");
    EXPECT_EQ(station.answered()->key, "E03");
}

TEST_P(CashBookScreens, AVoucherIsNumberedTotalledAndDatedByItsScreen)
{
    // Without the two decimals the total below would not read 1,299.50.
    station.settings().set(pos::amountDecimals, "2");
    Window voucher = open("收支帳款管理系統").press("新增");
    EXPECT_EQ(voucher.text("收支單號"), "V00001");
    EXPECT_FALSE(voucher.isEnabled("收支單號"));
    voucher.addLine({{"科目代號", "I01"}, {"收入", "1200.5"}, {"客戶代號", "C1"}});
    EXPECT_EQ(voucher.cell(0, "客戶名稱"), "大同營造");
    voucher.addLine({{"科目代號", "E01"}, {"支出", "300"}}).addLine({{"科目代號", ""}, {"收入", "99"}});
    // The screen still counts the line without an item, 1200.5 + 99. Saving drops that line, so
    // the stored income is 1200.5.
    EXPECT_EQ(voucher.text("總    計"), "1,299.50");
    voucher.shot("cash").key(Qt::Key_F3);
    station.expectMessage("存檔完畢!是否繼續").answer(Answer::No);
    EXPECT_EQ(vouchers(), "V00001 2024-03-05 1200.5 300");
    EXPECT_EQ(lines(), "V00001 1 2024-03-05 I01 1200.5 0 C1 | V00001 2 2024-03-05 E01 0 300 ");

    // A new date moves every line; a line taken out leaves the totals at once.
    voucher.press("修改").type("傳票日期", "20240301").clickCell(1, "支出").key(Qt::Key_Delete, Qt::ControlModifier);
    voucher.key(Qt::Key_F3);
    station.expectMessage("存檔完畢!是否繼續").answer(Answer::No);
    EXPECT_EQ(vouchers(), "V00001 2024-03-01 1200.5 0");
    EXPECT_EQ(lines(), "V00001 1 2024-03-01 I01 1200.5 0 C1");

    voucher.press("列印");
    Window print = station.window("pcashfmt");
    EXPECT_THAT(print.printed().toStdString(), testing::HasSubstr("租金收入"));
    print.press("結束離開");
    voucher.press("刪除");
    station.expectMessage("是否確定刪除?").answer(Answer::Yes);
    // Deleting takes the lines along with the voucher.
    EXPECT_EQ(vouchers(), "");
    EXPECT_EQ(lines(), "");
}

TEST_P(CashBookScreens, APostedVoucherIsFoundEditedAndKeepsItsLink)
{
    addVoucher(db, "V00007", {2024, 3, 1}, {{"I01", 300, 0}, {"I01", 200, 0}}, "R00001");
    // Gives both lines the same number and the voucher a total of 600 that its lines, 500
    // together, do not reach.
    db.update(cashi::tradeno == "V00007", {{cashi::line_no, 1}});
    db.update(cash::tradeno == "V00007", {{cash::tpricea, 600}});
    addVoucher(db, "V00009", {2024, 3, 4}, {{"E01", 0, 40}});

    Window voucher = open("收支帳款管理系統").press("查詢");
    station.window("cashsfmt").type("查詢傳票日期範圍從:", "20240301").press("確定");
    Window list = station.window("lookcash");
    // The list has one row for each line, so the voucher with two lines comes twice.
    EXPECT_THAT(list.column("收支單號"), ElementsAre("V00007", "V00007", "V00009"));
    list.pick("V00009");
    EXPECT_EQ(voucher.text("收支單號"), "V00009");

    voucher.press("瀏灠");
    station.window("lookcashbrs").choose("排序欄位", "科目代號").pick("I01");
    EXPECT_EQ(voucher.text("沖帳單號"), "R00001");
    EXPECT_FALSE(voucher.press("修改").isEnabled("沖帳單號"));
    voucher.typeCell(1, "收入", "250").key(Qt::Key_F3);
    station.expectMessage("存檔完畢!是否繼續").answer(Answer::No);
    // The edit touches only the second line although both are numbered 1. The total is summed
    // anew, 300 + 250, not adjusted from the stored 600.
    EXPECT_EQ(vouchers(), "V00007 2024-03-01 550 0 | V00009 2024-03-04 0 40");
    EXPECT_EQ(stored(db, {cash::cashino2}), "R00001 | ");
}

TEST_P(CashBookScreens, PeriodReportsPrintTheBalanceBroughtForward)
{
    // Dated before the period asked for, so it can reach the report only as the balance brought
    // forward.
    addVoucher(db, "V00001", {2024, 2, 28}, {{"I01", 1000, 0}});
    addVoucher(db, "V00002", {2024, 3, 2}, {{"E01", 0, 250.5_d}});
    const QString book = open("期間 收 支 帳 列印").type("查詢期間從", "20240301").printed();
    EXPECT_THAT(book.toStdString(), testing::HasSubstr("上期結餘"));
    EXPECT_THAT(book.toStdString(), testing::HasSubstr("750")); // 1000 - 250.5, whole
    EXPECT_THAT(open("月收入分析統計表").type("年    度", "113").printed().toStdString(),
                testing::HasSubstr("租金收入"));
}

} // namespace
} // namespace kevra
