/*
 * Drives the purchasing windows as a user would, by their labels, keys and messages, and compares
 * what they show with what is stored. The fixture runs one station and adds a Buyer on the same
 * context for documents that need no typing; some tests start a second station on the same data
 * folder. An expected message has to be answered before the window can go on, so the order of the
 * calls follows the dialogs. After each test the books must balance.
 */
#include "driver/station.h"
#include "purchases.h"

namespace kevra {
namespace {

using testing::ElementsAre;

class Purchasing : public StationTest {
protected:
    Purchasing() { addMasterData(db); }
    void TearDown() override { EXPECT_TRUE(booksBalance(db)); }

    void set(const Position& position, const QString& mark) { station.settings().set(position, mark); }
    // Takes the station as a parameter because some tests open the same program on two of them.
    static Window purchases(Station& at) { return at.open(Pad, "進貨入庫管理系統"); }
    Window returns() { return station.open(Pad, "進貨退庫管理系統"); }
    Window payments() { return station.open(Pad, "應付沖帳管理系統"); }

    static Cells line(const QString& item, const QString& quantity, const QString& price)
    {
        return {{"貨品代號", item}, {"進貨數量", quantity}, {"單價", price}};
    }
    // Answering No to the question whether to go on keeps the saved document on show, so a test
    // can read its number and totals afterwards.
    static void saveNew(Station& at, Window& screen)
    {
        screen.key(Qt::Key_F3);
        at.expectMessage("存檔完成,是否繼續").answer(Answer::No);
    }
    void remove(Window& screen)
    {
        screen.press("刪除");
        station.expectMessage("確定刪除本筆資料").answer(Answer::Yes);
    }
    QString itemA() { return listed({*db.find(goods::goodno, "A")}, {goods::quantity, goods::cost}); }

    static constexpr char Pad[] = "進貨管理";
    // Writes through the station's own context but past its windows, so a window already open does
    // not learn of the change.
    Buyer buyer{station.context()};
};
ON_BOTH_ENGINES(Purchasing);

TEST_P(Purchasing, ChoosingACurrencyFromTheListFillsAClearedRateAtOnce)
{
    set(pos::purchasesUseCurrencies, "1");
    Window purchase =
        purchases(station).press("新增").type("進貨庫別", "W1").type("廠商代號", "S1").type("幣別", "USD");
    // The rate is cleared while USD is still chosen, so the second choice changes nothing in the
    // field. It must fill in 31.5 all the same.
    purchase.type("匯率NT$", "0").choose("幣別", "USD");
    EXPECT_EQ(purchase.text("匯率NT$"), "31.5000") << "the same choice again still counts";
    EXPECT_EQ(purchase.focused(), "幣別");
}

TEST_P(Purchasing, TheTaxAndTotalFollowTheLinesAsTheyAreEntered)
{
    Window purchase = purchases(station).press("新增").type("進貨庫別", "W1").type("廠商代號", "S1");
    purchase.addLine(line("A", "10", "100"));
    EXPECT_EQ(purchase.text("加  值  稅") + " " + purchase.text("總計金額"), "50 1,050");
    // 1000 + 2 × 117 = 1234, and 5% of it is 61.7, rounded to 62. Tax is worked out anew on the
    // sum of the lines, not added up line by line.
    purchase.addLine(line("A", "2", "117"));
    EXPECT_EQ(purchase.text("加  值  稅") + " " + purchase.text("總計金額"), "62 1,296");
    saveNew(station, purchase);
    purchase.press("離開");

    // A tax that may be typed stays as it was typed; the total follows it and the lines.
    set(pos::taxIsTyped, "1");
    Window typed = purchases(station).press("新增").type("進貨庫別", "W1").type("廠商代號", "S1");
    // The typed 80 survives the second line: 1000 + 20 + 80 = 1,100, where a computed tax would
    // have been 51.
    typed.addLine(line("A", "10", "100")).type("加  值  稅", "80").addLine(line("A", "1", "20"));
    EXPECT_EQ(typed.text("加  值  稅") + " " + typed.text("總計金額"), "80 1,100");
}

TEST_P(Purchasing, ReceivesReturnsPaysAndDeletes)
{
    set(pos::purchasesUseCurrencies, "1");
    set(pos::averageCostFollowsChanges, "1");
    Window purchase = purchases(station);
    purchase.press("新增").type("進貨庫別", "W1").type("廠商代號", "S1").addLine(line("A", "10", "100"));
    // The terms come from the payment type and days stored with S1.
    EXPECT_EQ(purchase.text("付款方式"), "月結 30 天內期票");
    EXPECT_EQ(purchase.focused(), "稅別");
    saveNew(station, purchase);
    EXPECT_EQ(purchase.text("總計金額"), "1,050");

    purchase.press("新增").type("進貨庫別", "W1").type("廠商代號", "S1").type("幣別", "USD");
    // Typing a currency does not overwrite a rate that is already there, here 1. That is why the
    // rate is set to 0 before USD is typed again.
    EXPECT_EQ(purchase.text("匯率NT$"), "1.0000");
    purchase.type("匯率NT$", "0").type("幣別", "USD").addLine(line("A", "10", "4")).choose("", "二聯").shot("input");
    saveNew(station, purchase);
    EXPECT_EQ(itemA(), "20 110"); // 10 × 4 × 31.5 ÷ 1.05 = 1200 on top of 1000

    // Saves the second purchase with another store. Its 10 pieces must leave W1 and arrive in W2,
    // while the 10 of the first purchase stay.
    purchase.press("修改").type("進貨庫別", "W2").key(Qt::Key_F3).press("離開");
    EXPECT_EQ(stored(db, {dgoods::stno, dgoods::quantity}), "W1 10 | W2 10");

    // The lines come from the first purchase with its quantity of 10, which is then cut to 2. The
    // return is worth 2 × 100 and 5% tax, 210, and lowers the stock without changing the average
    // cost.
    Window back = returns().press("新增").type("退貨庫別", "W1").type("進貨單號", "P00001").press("代入進貨單資料");
    back.typeCell(0, "退貨數量", "2").shot("inpback");
    saveNew(station, back);
    back.press("離開");
    EXPECT_EQ(itemA(), "18 110");

    Window payment = payments().press("新增").type("廠商代號", "S1").press("代入帳款");
    // The dollar purchase is not offered, since currencies are in use and the payment is in NTD.
    EXPECT_THAT(payment.column("目前未付額"), ElementsAre("1,050"));
    // Cash 300, return 210, discount 40 and the cheque of 500 below make up the 1,050 owed.
    payment.keys("300\n").type("退貨金額", "210").type("折讓金額", "40").press("票據明細");
    Window cheque = station.window("cashckot").type("票據號碼", "AB1").type("兌現日期", "20240430");
    // Three days after 30 April is 3 May, so the expected clearing date has to run over the end of
    // the month.
    cheque.type("票面金額", "500").type("預計兌現天數", "3").shot("cashckot");
    EXPECT_EQ(cheque.text("pcashdate"), formatDate({2024, 5, 3}, station.settings().dateFormat()));
    cheque.press("確定");
    EXPECT_EQ(payment.text("沖帳總計"), "1,050");
    // The automatic settlement fills the purchase line with 1010 in money and 40 discount. The
    // return is not ticked by it, so that is done by hand.
    payment.press("自動沖帳").shot("cashout").clickCell(0, "是否沖帳");
    saveNew(station, payment);
    EXPECT_EQ(stored(db, {inp::moneypay, inp::discount, inp::clsmark}), "1010 40 Y | 0 0 ");
    EXPECT_EQ(stored(db, {inpback::paymark}), "2");
    EXPECT_EQ(stored(db, {checkout::checkno, checkout::amount, checkout::pcashdate, checkout::supno, checkout::outchk}),
              "AB1 500 2024-05-03 S1 1");
    EXPECT_TRUE(booksBalance(db));

    // Takes the documents back in reverse order, the payment before the return and the purchases
    // it rests on.
    remove(payment);
    payment.press("離開");
    back = returns();
    remove(back);
    back.press("離開");
    purchase = purchases(station).press("尾筆");
    remove(purchase);
    // Without the dollar purchase (2200 - 1200) ÷ 10 = 100 remains. The window has moved on to the
    // first purchase, which the next delete removes.
    EXPECT_EQ(itemA(), "10 100");
    remove(purchase);
    EXPECT_EQ(stored(db, {dgoods::quantity}), "0 | 0");
}

TEST_P(Purchasing, ADeleteTakesBackWhatIsStoredNotWhatIsShown)
{
    Context& other = station.context();
    buyer.receive("P1", {{"A", 10, 100}});
    buyer.sendBack("Q1", {{"A", 2, 100}});
    saveDocument(other, Buyer::payment("Y1", {{"P1", 300}}, {"Q1"}));

    // Another workstation changes each document while this one shows it.
    const std::function<void()> changes[] = {
        [&] {
            // Raises what is written off P1 from 300 to 500 and hands over no returns, which lets
            // go of Q1. The window still shows the old 300, but the delete has to take back 500.
            saveDocument(
                other, SupplierPayment{*db.find(cashout::cashino, "Y1"), Buyer::payment("", {{"P1", 500}}).purchases});
        },
        [&] {
            saveDocument(other,
                         PurchaseReturn{*db.find(inpback::tradeno, "Q1"), Buyer::lines(ibitem::table, {{"A", 1, 9}})});
        },
        [&] {
            saveDocument(other, Purchase{*db.find(inp::tradeno, "P1"), Buyer::lines(ipitem::table, {{"A", 4, 100}})});
        },
    };
    int change = 0;
    // The order matches the array of changes. The payment goes first because it settles the other
    // two.
    for (const auto& [screen, number] : {std::pair("cashout", "Y1"), {"inpback", "Q1"}, {"input", "P1"}}) {
        Window shown = station.ask(screen, {.arguments = {number}});
        changes[change++]();
        remove(shown);
        EXPECT_TRUE(booksBalance(db)) << screen;
        shown.press("離開");
    }
    // The return went from 2 to 1 and the purchase from 10 to 4 pieces. Taking back the quantities
    // on show would leave the stock other than 0.
    EXPECT_EQ(itemA(), "0 100");
    EXPECT_EQ(stored(db, {dgoods::quantity}), "0");
}

TEST_P(Purchasing, TwoStationsShownTheSameNumberBothCount)
{
    Station second(scratch);
    Window mine = purchases(station).press("新增").addLine(line("A", "10", "100"));
    Window theirs = purchases(second).press("新增").addLine(line("A", "30", "200"));
    // The number on show is just a proposal. The station that saves second gets the next free one,
    // so neither purchase replaces the other.
    EXPECT_EQ(mine.text("進貨單號"), theirs.text("進貨單號"));
    saveNew(second, theirs);
    saveNew(station, mine);
    EXPECT_EQ(mine.text("進貨單號"), "P00002");
    // (10 × 100 + 30 × 200) ÷ 40 = 175, so both receipts went into the average.
    EXPECT_EQ(itemA(), "40 175");
}

TEST_P(Purchasing, ATypedNumberThatAnotherStationSavedFirstIsRefusedAtTheSave)
{
    set(pos::purchaseNumbering, "1");
    // Has to come before the second station starts, which reads the settings from the shared
    // folder.
    station.settings().save();
    Station second(scratch);
    Window mine = purchases(station).press("新增").type("進貨單號", "P9").addLine(line("A", "10", "100"));
    Window theirs = purchases(second).press("新增").type("進貨單號", "P9").addLine(line("A", "30", "200"));
    saveNew(second, theirs);
    // The number was free when it was typed, so the clash can come to light no earlier than at the
    // save. The entry must survive the refusal, as the next save only changes the number.
    mine.key(Qt::Key_F3);
    station.expectMessage("此編號已存在檔內").ok();
    EXPECT_EQ(itemA(), "30 200");
    saveNew(station, mine.type("進貨單號", "P10"));
    EXPECT_EQ(stored(db, {inp::tradeno, inp::tamount}), "P9 6300 | P10 1050");
}

TEST_P(Purchasing, NumbersByTheDateAndChecksItemCodes)
{
    set(pos::dateForm, "2");
    set(pos::purchaseNumbering, "2");
    set(pos::itemMatching, "1");
    Window purchase = purchases(station).press("新增").type("進貨日期", "");
    station.expectMessage("進貨日期未輸入").ok();
    purchase.type("進貨日期", "20240328").type("廠商代號", "S1");
    // The number is the date followed by a count within the day. The month becomes April because
    // the 28th lies past the supplier's closing day, the 25th.
    EXPECT_EQ(purchase.text("進貨單號"), "2024032801");
    EXPECT_EQ(purchase.text("帳款月份"), "202404");

    purchase.addLine({{"貨品代號", "NONE"}});
    station.expectMessage("資料不存在,請重新輸入").ok();
    set(pos::purchaseAddsItems, "1");
    purchase.key(Qt::Key_Return);
    station.expectMessage("資料不在檔內,是否新增?").answer(Answer::No);
    EXPECT_EQ(purchase.focused(), "貨品代號");
    // With item matching on, a typed barcode is replaced by the code of its item.
    purchase.typeCell(0, "貨品代號", "4710001");
    EXPECT_EQ(purchase.cell(0, "貨品代號"), "B");
}

TEST_P(Purchasing, QuickAddNeedsTheRightToAddOnTheItemScreen)
{
    set(pos::itemMatching, "1");
    set(pos::purchaseAddsItems, "1");
    // The right is checked after the user has agreed to add the item, and it is the item screen's
    // right that counts. Being allowed to enter purchases must not be a way round it.
    station.grant({2, 4}, "1011111111");
    Window purchase = purchases(station).press("新增").addLine({{"貨品代號", "C"}});
    station.expectMessage("資料不在檔內,是否新增?").answer(Answer::Yes);
    station.expectMessage("使用權限不足,不可使用此功能").ok();
    EXPECT_FALSE(station.isOpen("newgoods"));
    EXPECT_FALSE(db.exists(goods::goodno, "C"));
}

TEST_P(Purchasing, TakesItemsFromTheCatalogueWindows)
{
    set(pos::itemMatching, "1");
    set(pos::purchaseAddsItems, "1");
    // Gives A the barcode B. If a code picked from the list went through the same matching as a
    // typed one, picking item B would end up as A.
    db.update(goods::goodno == "A", {{goods::gbarcode, "B"}});
    Window purchase = purchases(station).press("新增").addLine({{"貨品代號", "C"}});
    station.expectMessage("資料不在檔內,是否新增?").answer(Answer::Yes);
    station.window("newgoods").type("貨品名稱", "發電機").press("確定");
    purchase.typeCell(0, "進貨數量", "1").addLine({{"貨品代號", ""}}).clickCell(1, "貨品代號").key(Qt::Key_F2);
    station.window("seekgood").pick("鋁合金鷹架");
    // The catalogue opens on F2 in the line before and on a right click here; both must put the
    // item into the line they were called from.
    purchase.typeCell(1, "進貨數量", "2").addLine({{"貨品代號", ""}}).clickCell(2, "貨品代號", Qt::RightButton);
    station.window("getgoods1").fill("貨品名稱", "鑽孔").press("確定");
    saveNew(station, purchase.typeCell(2, "進貨數量", "3"));
    EXPECT_EQ(stored(db, {ipitem::goodno, ipitem::tradeqty}), "C 1 | B 2 | A 3") << "a picked B is no barcode";

    purchase.press("印條碼");
    EXPECT_EQ(station.window("plabelg2").text("進貨單號"), "P00001");
}

TEST_P(Purchasing, AFailedSaveMovesNothingAndLosesItsNumber)
{
    Window purchase = purchases(station).press("新增").addLine(line("A", "10", "100"));
    // Hides the store stock table, so the save fails partway. The item's quantity must then be
    // undone too, which the 0 below shows. The table gets its name back before the books are
    // checked.
    db.execute("ALTER TABLE dgoods RENAME TO hidden");
    purchase.key(Qt::Key_F3);
    station.expectMessage("存檔不成功,請重存!").ok();
    db.execute("ALTER TABLE hidden RENAME TO dgoods");
    EXPECT_EQ(itemA(), "0 0");
    // P00001 was taken before the failure and is not given out again, though no purchase carries
    // it.
    EXPECT_EQ(purchase.press("新增").text("進貨單號"), "P00002");
}

TEST_P(Purchasing, FillsALineThroughItsDialogs)
{
    set(pos::purchasePriceSource, "2");
    set(pos::taxIsTyped, "1");
    buyer.receive("P1", {{"A", 1, 105}});
    Window purchase = purchases(station).press("新增").type("廠商代號", "S1").addLine({{"貨品代號", "A"}});

    purchase.clickCell(0, "貨品名稱", Qt::RightButton);
    station.window("inprem").fill("備註", "附鑽頭").shot("inprem").press("離開");
    purchase.clickCell(0, "進貨數量", Qt::RightButton);
    // 2 × 12 + 1 × 6 + 3 loose pieces make a quantity of 33.
    station.window("getiqty").type("pqty1", "2").type("pqty2", "1").type("pqty4", "3").shot("getiqty").press("確定");
    purchase.clickCell(0, "單價").key(Qt::Key_F2);
    station.window("lookiprice").shot("lookiprice").pick("P1");
    // Tab leaves the price cell, so the picked price is in the line before the tax is worked out.
    purchase.key(Qt::Key_Tab).rightClick("加值稅");
    station.window("getitax").fill("稅率", "10").shot("getitax").press("確定");
    EXPECT_EQ(purchase.text("總計金額"), "3,812"); // 33 × 105, and 346.5 rounded up

    // This button takes the 5% tax out of the prices: 105 ÷ 1.05 = 100, so 33 pieces make 3300
    // with 165 tax, 3465 in all. The 10% chosen before no longer counts.
    purchase.pressBeside("加值稅");
    saveNew(station, purchase);
    EXPECT_EQ(purchase.cell(0, "貨品名稱"), "電動鑽孔機  附鑽頭");
    EXPECT_EQ(stored(db, {ipitem::saleprice, ipitem::pqty1, ipitem::pquan1}), "105 0 0 | 100 2 12");
    EXPECT_EQ(stored(db, {inp::tax, inp::tamount}), "0 105 | 165 3465");
}

TEST_P(Purchasing, ARightClickOnTheTaxFirstLeavesTheCellBeingTyped)
{
    set(pos::taxIsTyped, "1");
    Window purchase = purchases(station).press("新增").addLine(line("A", "1", "100"));
    // The 20 is still in the open cell editor when the tax is clicked. It has to be taken over
    // before the dialog works out the tax, or the total would rest on the old quantity of 1
    // instead of 2000 + 100.
    purchase.clickCell(0, "進貨數量").key(Qt::Key_A, Qt::ControlModifier).keys("20").rightClick("加值稅");
    station.window("getitax").press("確定");
    EXPECT_EQ(purchase.text("總計金額"), "2,100");
}

TEST_P(Purchasing, BringsInABatchAtTheLatestPriceOrTheCost)
{
    set(pos::purchasePriceSource, "1");
    buyer.receive("P1", {{"A", 1, 80}});
    buyer.receive("P2", {{"A", 1, 500}, {"B", 1, 60}}, {{inp::supno, "S2"}});
    Window purchase = purchases(station).press("新增").type("廠商代號", "S1").press("整批代入");
    station.window("ipgoodadd").press("確定");
    station.expectMessage("無資料代入").ok();

    purchase.press("整批代入");
    // Loading again adds to the list instead of replacing it, so B stands there twice and either
    // row can be chosen on its own.
    Window batch = station.window("ipgoodadd").press("資料代入").fill("貨品名稱", "鷹").press("資料代入");
    EXPECT_THAT(batch.column("貨品代號"), ElementsAre("A", "B", "B"));
    batch.clickCell(0, "選擇").typeCell(0, "本次進貨數", "2").clickCell(2, "選擇").typeCell(2, "本次進貨數", "3");
    batch.shot("ipgoodadd").press("確定");
    EXPECT_EQ(purchase.lineCount(), 22);
    // A takes S1's own latest price of 80, not the 500 of S2. S1 never delivered B, so its cost of
    // 60 is used: 2 × 80 + 3 × 60 = 340.
    EXPECT_EQ(purchase.text("進貨小計"), "340");
}

TEST_P(Purchasing, AReturnKeepsToTheCurrencyOfItsPurchase)
{
    set(pos::purchasesUseCurrencies, "1");
    set(pos::purchaseReturnPriceSource, "2");
    // As a fresh installation has it; the store is still shown.
    station.settings().set(pos::purchaseReturnShowsStore, "0");
    buyer.receive("P1", {{"A", 10, 4}}, {{inp::curtype, "USD"}, {inp::exrate, 30}});
    Window back = returns().press("新增").type("退貨庫別", "W1").type("廠商代號", "S2").press("代入進貨單資料");
    station.expectMessage("進貨單資料中,並無此廠商資料").ok();

    // The line with B is there so that bringing in a purchase has something to replace and must
    // ask first.
    back.type("廠商代號", "S1").addLine({{"貨品代號", "B"}}).press("代入進貨單資料");
    station.window("lookinp1").pick("P1");
    station.expectMessage("目前退貨明細中有資料,是否刪除").answer(Answer::Yes);
    back.typeCell(1, "貨品代號", "A").typeCell(1, "退貨數量", "1");
    saveNew(station, back);
    // The second line's price is the cost of 120 in dollars, given as its price cell was entered.
    EXPECT_EQ(stored(db, {ibitem::tradeqty, ibitem::saleprice, ibitem::curtype, ibitem::exrate}),
              "10 4 USD 30 | 1 4 USD 30");
    // 10 received, then 10 and 1 returned: the stock may fall below zero.
    EXPECT_EQ(stored(db, {dgoods::stno, dgoods::quantity}), "W1 -1");

    // The saved return is just on show, so the quantity dialog opens but cannot be confirmed.
    back.clickCell(0, "退貨數量", Qt::RightButton);
    EXPECT_FALSE(station.window("getibqty").isEnabled("確定"));
    station.window("getibqty").press("取消");
}

TEST_P(Purchasing, ARefusedPaymentKeepsItsEntryAndUsesNoNumber)
{
    buyer.receive("P1", {{"A", 1, 80}}, {{inp::supno, "S2"}});
    Window payment = payments().press("新增").type("廠商代號", "S1");
    // No cash is entered for the 80, so the first question is about the totals. Yes goes on to the
    // check of the supplier, which refuses for good.
    payment.addLine({{"進貨單號", "P1"}, {"沖帳總額(含折讓)", "80"}}).key(Qt::Key_F3);
    station.expectMessage("沖帳總計不等於實際沖帳總額").answer(Answer::Yes);
    station.expectMessage("廠商代號與明細進貨資料不合").ok();
    payment.type("廠商代號", "S2").type("本次付現", "80");
    saveNew(station, payment);
    // The first number is still free after the refusal, unlike after a purchase whose save failed
    // while writing.
    EXPECT_EQ(stored(db, {cashotra::cashino, cashotra::tpay}), "Y00001 80");
}

TEST_P(Purchasing, FindsDocumentsByQuerySeekAndBrowse)
{
    buyer.receive("P1", {}, {{inp::tradedate, QDate(2024, 3, 2)}});
    buyer.receive("P2", {}, {{inp::tradedate, QDate(2024, 3, 1)}, {inp::supno, "GONE"}});
    buyer.receive("P3", {}, {{inp::supno, "S2"}});
    Window purchase = purchases(station).press("查詢");
    station.window("inpsfmt").shot("inpsfmt").press("確定");
    // The list runs by date, so P2 of 1 March stands before P1. It also shows P2 although its
    // supplier has no row.
    EXPECT_THAT(station.window("lookinp").column("進貨單號"), ElementsAre("P2", "P1"));
    station.window("lookinp").pick("P2");
    EXPECT_EQ(purchase.text("進貨單號"), "P2");

    purchase.press("查詢");
    Window query = station.window("inpsfmt").key(Qt::Key_F2);
    // This list leaves out P2, whose supplier GONE is not on file.
    EXPECT_THAT(station.window("seekinp").column("進貨單號"), ElementsAre("P1", "P3"));
    station.window("seekinp").shot("seekinp").pick("P3");
    // Tab leaves the number field, and the query then fills in the supplier of P3. The supplier is
    // locked because the number already decides it.
    EXPECT_EQ(query.key(Qt::Key_Tab).text("廠商名稱"), "永信五金行");
    EXPECT_FALSE(query.isEnabled("廠商代號"));
    query.press("確定");
    EXPECT_EQ(purchase.text("進貨單號"), "P3");

    purchase.press("瀏灠");
    // The quick search works on the column chosen for sorting, so the first character of S1's name
    // leads to P1.
    station.window("lookinpbrs").choose("排序欄位", "廠商名稱").type("速查", "大").shot("lookinpbrs").press("確定");
    EXPECT_EQ(purchase.text("進貨單號"), "P1");
}

TEST_P(Purchasing, ABrowseOrSeekListPicksFromTheNumberOrTheDateAlone)
{
    buyer.receive("P1", {}, {{inp::tradedate, QDate(2024, 3, 2)}});
    buyer.receive("P2", {}, {{inp::tradedate, QDate(2024, 3, 1)}, {inp::supno, "S2"}});
    Window purchase = purchases(station).press("瀏灠");
    const auto readOnly = [&](const QString& name) {
        Window list = station.window(name);
        // Tries the supplier's name, then Return on a date and on a supplier code. None of them
        // may close the list.
        list.pick("永信五金行")
            .clickCell(0, "進貨日期")
            .key(Qt::Key_Return)
            .clickCell(0, "廠商代號")
            .key(Qt::Key_Return);
        EXPECT_TRUE(station.isOpen(name)) << "the other cells are there to be read";
        return list;
    };
    Window browse = readOnly("lookinpbrs");
    // The date is read from the list itself, so the test does not depend on how dates are
    // displayed. Picking a date cell chooses the row, though Return on it did not.
    browse.pick(browse.column("進貨日期").at(1));
    EXPECT_EQ(purchase.text("進貨單號"), "P2");
    purchase.press("瀏灠");
    station.window("lookinpbrs").clickCell(0, "進貨單號").key(Qt::Key_Return);
    EXPECT_EQ(purchase.text("進貨單號"), "P1");

    purchase.press("查詢");
    station.window("inpsfmt").key(Qt::Key_F2);
    Window seek = readOnly("seekinp");
    seek.pick(seek.column("進貨日期").at(1));
    EXPECT_EQ(station.window("inpsfmt").text("進貨單號"), "P2");
    station.window("inpsfmt").press("取消");
}

TEST_P(Purchasing, ReturnsAndPaymentsAreFoundLikewise)
{
    for (const char* number : {"1", "2"}) {
        // The digit serves as the document's number and as the end of its supplier's code, so the
        // supplier on show tells which document was picked.
        buyer.sendBack(number, {}, {{inp::tradedate, QDate(2024, 3, 1)}, {inp::supno, QString("S") + number}});
        SupplierPayment payment = Buyer::payment(number, {});
        payment.header.set(cashout::datadate, QDate(2024, 3, 1)).set(cashout::supno, QString("S") + number);
        saveDocument(station.context(), payment);
    }
    // One row per document: its screen, the query window, the list behind F2, the list of results
    // and the browse list. Both kinds must behave alike.
    for (const auto& [screen, query, seek, pick, browse] :
         {std::tuple("inpback", "ibpsfmt", "seekibp", "lookibp", "lookinpbbrs"),
          {"cashout", "cashoutsfmt", "seekcashout", "lookcashout", "lookcashobrs"}}) {
        Window document = station.ask(screen).press("瀏灠");
        station.window(browse).shot(browse).pick("2");
        EXPECT_EQ(document.press("查詢").text("廠商代號"), "S2");
        station.window(query).key(Qt::Key_F2);
        EXPECT_EQ(station.window(seek).lineCount(), 2);
        station.window(seek).press("取消");
        station.window(query).type("廠商代號", "S2").press("確定");
        EXPECT_EQ(station.window(pick).lineCount(), 1);
        station.window(pick).press("取消");
        // After the result list is cancelled the screen shows document 1, not the one picked while
        // browsing.
        EXPECT_EQ(document.text("廠商代號"), "S1");
        document.press("離開");
    }
}

TEST_P(Purchasing, AdjustmentWindowsOpenTheirOwnProgramsAndTheChosenForm)
{
    for (const QString name : {"scr_input", "scr_inpback", "scr_cashout", "scr_pinput", "scr_pdaysis"}) {
        Window adjustment = station.ask(name);
        // This window is confirmed as it opens; in the others the screen layout has to be chosen
        // first.
        if (name != "scr_pinput")
            adjustment.choose("", "欄位名稱調整(Screen)");
        adjustment.shot(name).press("確定");
        // No adjustment program is there to be found, so the name in the message shows which one
        // the window looked for.
        station.expectMessage(name + ".js),不存在").ok();
        adjustment.press("取消");
    }

    // A document's layout is the form that its print takes.
    set(pos::purchasePrintForm, "1");
    set(pos::purchaseReturnPrintForm, "2");
    // The two settings differ on purpose: a window that read the other document's setting would
    // open the wrong layout.
    for (const auto& [name, title, item, layout] :
         {std::tuple("scr_input", "進貨單管理調整劃面", "進貨單格式調整(Report)", "rpinpfmta5"),
          {"scr_inpback", "進退單管理調整劃面", "進退單格式調整(Report)", "rpibpfmt300"}}) {
        Window adjustment = station.ask(name);
        EXPECT_EQ(adjustment.screen().windowTitle(), title);
        adjustment.choose("", item).press("確定");
        Window designer = station.window("designer");
        EXPECT_THAT(designer.screen().windowTitle().toStdString(), testing::HasSubstr(layout));
        designer.press("結束");
        adjustment.press("取消");
    }
}

TEST_P(Purchasing, RequisitionsAreChosenFromTheRowsHandedOver)
{
    // These rows exist in the argument alone, so both the check of a typed number and the list
    // behind F2 must work from them. R10 begins like R1 but is not among them and has to be
    // refused.
    const Rows requisitions{{{textField("prepono"), "R1"}}, {{textField("prepono"), "R2"}}};
    Window dialog = station.ask("choiceprepo", {.rows = requisitions}).type("請購單號", "R10");
    station.expectMessage("此資料不在檔內").ok();
    dialog.key(Qt::Key_F2);
    station.window("lookprepo1").pick("R2");
    dialog.press("確定");
    EXPECT_EQ(station.answered().value().key, "R2");
}

} // namespace
} // namespace kevra
