/*
 * Drives the counter window, its lists and the documents they open by typing and pressing as a
 * user does, and checks the texts shown. The fixture books the March business before each test,
 * and the customers, contracts and amounts expected here come from it. Some tests then change rows
 * through db while windows are open, and read the effect from what the windows show next.
 */
#include "driver/station.h"
#include "reports/march.h"

namespace kevra {

using testing::ElementsAre;

namespace {

class CounterDesk : public StationTest {
protected:
    CounterDesk() { doMarchBusiness(station.context()); }

    Window list(const QString& name, const QString& customer = {})
    {
        return station.ask(name, {.arguments = {customer}});
    }
    // The lines share the number O0 and customer C1 and carry no date. The returned quantity may
    // exceed the one lent, which gives a negative rest.
    void addIssueLine(const QString& item, const Decimal& lent, const Decimal& returned)
    {
        db.save(Row(rtopitem::table, {{rtopitem::tradeno, "O0"},
                                      {rtopitem::ctmno, "C1"},
                                      {rtopitem::goodno, item},
                                      {rtopitem::tradeqty, lent},
                                      {rtopitem::retqty, returned}}));
    }
};
ON_BOTH_ENGINES(CounterDesk);

TEST_P(CounterDesk, FindsACustomerByEachKey)
{
    Window desk = station.ask("counter");
    // Neighbouring finds expect different customers, so a find that changed nothing would fail.
    // The blanks around 永豐 must not hinder the match.
    const std::tuple<const char*, const char*, const char*> finds[] = {
        {"soughtName", " 永豐 ", "C12"}, {"soughtMobile", "0988", "C2"}, {"soughtPhone", "7777", "C12"},
        {"soughtAddress", "信義", "C2"}, {"soughtCustomer", "C1", "C1"}, {"soughtContract", "R3", "C2"},
        {"soughtItem", "A1", "C1"}};
    for (const auto& [box, text, customer] : finds) {
        desk.fill(box, text).press("查詢");
        EXPECT_EQ(desk.text("目前作業客戶代號"), customer) << box;
        EXPECT_EQ(desk.text(box), "");
    }
    // The last find left C1 at the desk, whose open contracts are 1,000 and 78.
    EXPECT_EQ(desk.text("目前未收"), "1,078");
    EXPECT_EQ(desk.text("未退押金"), "200");
    EXPECT_EQ(desk.text("salesname"), "林美玲");

    desk.shot("counter").type("soughtItem", "Z");
    station.expectMessage("查無資料").ok();
    EXPECT_EQ(desk.text("目前作業客戶代號"), "C1");

    db.remove(ctm::table, ctm::ctmno == "C1");
    desk.type("soughtContract", "R1");
    station.expectMessage("查無資料").ok();
    // With C1's master row gone, its contract no longer finds anybody, but the item still does:
    // the name is blank, while the balance stays because it does not depend on the master row.
    desk.type("soughtItem", "B");
    EXPECT_EQ(desk.text("ctmname"), "");
    EXPECT_EQ(desk.text("目前未收"), "1,078");
}

TEST_P(CounterDesk, OffersAChoiceAmongSeveralCustomers)
{
    Window desk = station.ask("counter").type("soughtItem", "A");
    EXPECT_THAT(station.window("lookctm").column("客戶代號"), ElementsAre("C1", "C12", "C2"));
    station.window("lookctm").pick("C12");
    EXPECT_EQ(desk.text("目前未收"), "115");

    desk.type("soughtName", "營造");
    // Cancelling keeps the customer chosen before, C12, and still empties the search box.
    station.window("lookctm").press("取消");
    EXPECT_EQ(desk.text("目前作業客戶代號"), "C12");
    EXPECT_EQ(desk.text("soughtName"), "");

    desk.click("soughtCustomer").key(Qt::Key_F2);
    station.window("seekctm").pick("C2");
    EXPECT_EQ(desk.text("目前作業客戶代號"), "C2");
}

TEST_P(CounterDesk, OpensDocumentsWithinTheUsersRights)
{
    Window desk = station.ask("counter").press("未還記錄");
    station.expectMessage("客戶代號不可為空白").ok();
    desk.type("soughtCustomer", "C12").press("客戶檔");
    EXPECT_EQ(station.window("ctm").text("客戶代號"), "C12");
    station.window("ctm").press("離開");
    for (const auto& [button, window] : Cells{{"租賃單", "rent"},
                                              {"租借出庫", "rtoutp"},
                                              {"歸還入庫", "rtoutpb"},
                                              {"押金繳款", "guart"},
                                              {"收款沖帳", "recashin"}}) {
        desk.press(button);
        station.window(window).press("離開");
    }
    // The same button worked a moment ago in this open window, so the rights have to be looked up
    // at the press.
    station.grant({5, 3}, "0111111111");
    desk.press("收款沖帳");
    station.expectMessage("使用權限不足,不可使用此功能").ok();
}

TEST_P(CounterDesk, ListsLeadToTheirDocuments)
{
    Window lines = list("rentlist", "C1");
    // R4 moves out of the list's dates while the list is open. That it is gone after the contract
    // window closes shows that the list reads its rows again.
    db.update(rent::tradeno == "R4", {{rent::datadate, QDate(2024, 4, 1)}});
    lines.pick("R1");
    EXPECT_EQ(station.window("rent").text("租賃單號"), "R1");
    station.window("rent").press("離開");
    EXPECT_THAT(lines.column("租賃單號"), ElementsAre("R1", "R1"));
    lines.press("結束");

    // V0 and V2 surround V1, so the window must go to the receipt picked, not to the first or last
    // on file.
    db.save(Row(recashin::table, {{recashin::cashino, "V0"}}));
    db.save(Row(recashin::table, {{recashin::cashino, "V2"}}));
    Window paid = list("paylist", "C1").pick("V1");
    EXPECT_EQ(station.window("recashin").text("cashino"), "V1");
    station.window("recashin").press("離開");
    station.grant({4, 1}, "0111111111");
    paid.pick("R4");
    station.expectMessage("使用權限不足,不可使用此功能").ok();
}

TEST_P(CounterDesk, ListsRentalsNewestFirst)
{
    Window desk = station.ask("counter").press("租賃記錄");
    Window lines = station.window("rentlist").shot("rentlist");
    EXPECT_THAT(lines.column("租賃單號"), ElementsAre("R4", "R3", "R2", "R2", "R1", "R1"));
    // The six lines count from 0: 最後 goes to 5, 下筆 stays there and 上筆 goes to 4. In the next check
    // 上筆 stays at 0.
    EXPECT_EQ(lines.press("最後").press("下筆").press("上筆").currentLine(), 4);
    EXPECT_EQ(lines.press("上頁").press("上筆").currentLine(), 0);
    lines.type("客戶代號", "C1").fill("品項代號", "A").press("查詢");
    EXPECT_THAT(lines.column("總價"), ElementsAre("450"));
    lines.type("下單日期從", "20240310").press("查詢");
    // Without a match this list shows one blank line, where the paylist gives a message and keeps
    // its lines.
    EXPECT_THAT(lines.column("租賃單號"), ElementsAre(""));
    lines.press("結束");

    desk.type("soughtCustomer", "C1").press("應收記錄");
    EXPECT_THAT(station.window("rentlist2").shot("rentlist2").column("目前未收額"), ElementsAre("1,000", "78"));
}

TEST_P(CounterDesk, ListsCollections)
{
    Window paid = list("paylist", "C1").shot("paylist");
    EXPECT_THAT(paid.column("金額合計"), ElementsAre("1,050", "578"));
    EXPECT_THAT(paid.press("查詢").column("本次沖帳"), ElementsAre("500", "50"));
    paid.fill("租賃單號", "R2").press("查詢");
    station.expectMessage("查無資料").ok();
    EXPECT_EQ(paid.lineCount(), 2);
    EXPECT_EQ(paid.press("清除").lineCount(), 0);
}

TEST_P(CounterDesk, ListsWhatIsStillOut)
{
    // 2 lent and 3 returned leave -1. The list omits this line when it opens and shows it after
    // 查詢.
    addIssueLine("Z", 2, 3);
    Window out = list("unbacklist", "C1").shot("unbacklist");
    EXPECT_THAT(out.column("未還數量"), ElementsAre("3.0", "1.0"));
    EXPECT_THAT(out.press("查詢").column("未還數量"), ElementsAre("-1.0", "3.0", "1.0"));
    EXPECT_THAT(out.type("預計歸還日 從", "20240301").press("查詢").column("品項名稱"), ElementsAre("電動鑽孔機"));
}

TEST_P(CounterDesk, ListsStockWithItsLoans)
{
    // Item A already has 3 out on each of two loans; 1.5 more lent and 1 returned make 6.5, shown
    // on both of its rows. The memo prints the 1.5 as 2 and leaves out the line whose rest is -1.
    addIssueLine("A", 1.5_d, 0);
    addIssueLine("A", 0, 1);
    Window stock = list("stocklist");
    EXPECT_EQ(stock.lineCount(), 0);
    stock.type("大類別", "1").press("查詢").shot("stocklist");
    EXPECT_THAT(stock.column("總借出未還數"), ElementsAre("6.5", "0.0", "6.5"));

    const QString loans =
        "大同營造股份有限公司  2024.03.10  ｘ3,永豐工程行  2024.04.30  ｘ3,大同營造股份有限公司    ｘ2";
    const auto memo = [&] {
        stock.pick("6.5");
        return station.window("unbackmemo");
    };
    Window note = memo().shot("unbackmemo");
    EXPECT_EQ(note.text("openLoans"), loans);
    note.fill("openLoans", "已催還").press("清除");
    // The typed text outlives the window and takes the place of the loans listed before.
    note = memo();
    EXPECT_EQ(note.text("openLoans"), "已催還");
    note.press("清除");

    stock.fill("庫別代號", "W2").fill("主供應商", "S2").press("查詢");
    station.expectMessage("查無資料").ok();
    EXPECT_EQ(stock.lineCount(), 3);
}

TEST_P(CounterDesk, APickedClassMeansOnlyItself)
{
    Window stock = list("stocklist").pressBeside("大類別");
    // T1 picked from the chooser stands for that class alone, while T1 typed matches more widely
    // and brings in A1.
    station.window("lookkind").pick("T1");
    EXPECT_THAT(stock.press("查詢").column("品項代號"), ElementsAre("A", "A"));
    EXPECT_THAT(stock.type("大類別", "T1").press("查詢").column("品項代號"), ElementsAre("A", "A1", "A"));
}

} // namespace

} // namespace kevra
