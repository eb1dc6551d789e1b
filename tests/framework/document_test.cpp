/*
 * Drives record screens the way a user would, by keys, clicks and buttons, then checks both what
 * the screen shows and what reached the database. An order is a rent header with rentitem lines
 * stored under the same number. The fixture seeds an item and a salesperson; a test registers its
 * screen, opens it through the main window's workspace and drives the Window it gets back.
 * Messages are matched and answered in the order the screen raises them, so a moved expectMessage
 * changes what a test proves.
 */
#include "driver/station.h"
#include "framework/screens.h"

namespace kevra {

using testing::ElementsAre;

namespace {

/// A document with nothing but the framework's own behaviour.
class Order : public RecordScreen {
public:
    // Lines are keyed by pkno, numbered on from the header's imaxno, and not by 項次, which is
    // renumbered when lines come and go. A line thus keeps its identity while its position
    // changes.
    explicit Order(const Opening& opening) : RecordScreen(opening, {.title = "訂單", .key = rent::tradeno})
    {
        // Worked out from the line itself, so the total follows either factor: 3 at 1200 shows as
        // 3,600.
        const auto amount = [](const Row& line) { return line[rentitem::rentqty] * line[rentitem::saleprice]; };
        // Runs when 品項 is left, before the cursor gets to 單價, so the list price is a starting
        // value that can still be typed over.
        const auto price = [this](Row& line) {
            line.set(rentitem::saleprice, db().lookup(goods::listprice, goods::goodno == line[rentitem::goodno]));
        };
        // clang-format off
        setBody(Stack{
            Card(Form{fgetkey("單號", rent::tradeno).mainKey(), getkey("日期", rent::datadate),
                      opkey("稅別", rent::taxmark, {"三聯", "二聯", "零稅"}), br,
                      fgetkey("業務", rent::salesno).lookup(sales::salesno).search("seeksales"),
                      shown("業務名稱", sales::salesname).by(sales::salesno, rent::salesno), chkbox("買斷", rent::buyout), br,
                      combo("庫別", rent::stno, from(stock::table).select({stock::stno, stock::stname})),
                      getkey("匯率", rent::exrate), getkey("付款", rent::payment).phrases().addressButton()}),
            xbrowse(addLines(views::rentitem_v),
                    {{"項次", rentitem::line_no}, fgetkey("品項", rentitem::goodno).lookup(goods::goodno).onLeave(price),
                     shown("品名", goods::goodname).by(goods::goodno, rentitem::goodno),
                     {"數量", rentitem::rentqty, Mask::Quantity}, {"單價", rentitem::saleprice, Mask::Price},
                     shown("總價", rent::amount, amount).mask(Mask::Amount), shown("序", rentitem::pkno)})
                .keyedBy(LineKeys{rentitem::pkno, rent::imaxno})});
        // clang-format on
    }
};

/// Its kit code becomes the kit's first part, with a line for each other part after it.
class KitOrder : public RecordScreen {
public:
    explicit KitOrder(const Opening& opening) : RecordScreen(opening, {.title = "套組", .key = rent::tradeno})
    {
        // Works on the whole list and an index because it adds lines as well as changing the one
        // being left.
        const auto expandKit = [](Rows& lines, int index) {
            if (lines[index][rentitem::goodno] != "K")
                return;
            lines.shrink_to_fit(); // so that the next insert moves every line
            // Both parts go in at the same place, so they are given backwards: C lands after the
            // kit line, then B pushes it down, leaving B before C.
            for (const char* part : {"C", "B"})
                lines.insert(lines.begin() + index + 1, Row(rentitem::table, {{rentitem::goodno, part}}));
            // The line is looked up by index again, since the inserts may have moved the rows and
            // a reference taken earlier would dangle.
            lines[index].set(rentitem::goodno, "A");
        };
        // The quantity set on a new line is its position counted from one, which lets a test tell
        // lines added by the user from those the hook inserts.
        setBody(Stack{Card(Form{fgetkey("單號", rent::tradeno).mainKey()}),
                      xbrowse(addLines(views::rentitem_v), {fgetkey("品項", rentitem::goodno).onLeave(expandKit),
                                                            {"數量", rentitem::rentqty, Mask::Quantity}})
                          .onNewLine([](Rows& lines, int index) { lines[index].set(rentitem::rentqty, index + 1); })});
    }
};

} // namespace

class Orders : public StationTest {
protected:
    Orders()
    {
        db.save(Row(goods::table, {{goods::goodno, "A"}, {goods::goodname, "發電機"}, {goods::listprice, 1200}}));
        db.save(Row(sales::table, {{sales::salesno, "S1"}, {sales::salesname, "王小明"}}));
    }
    // Takes the station as a parameter so that a test can open the same screen on a second one;
    // the registration is made on that station's own registry.
    static Window open(Station& at, const Request& request = {})
    {
        at.registry().add<Order>("order");
        act([&] { at.mainWindow().workspace().open("order", request); });
        return at.window("order");
    }
    // Writes an order straight to the database, past the screen. The header's imaxno of 1 matches
    // the line's pkno of 1, so the next line added gets 2. No quantity is given, and the screen
    // shows it as 0.
    void store(const QString& number)
    {
        db.save(Row(rent::table, {{rent::tradeno, number}, {rent::imaxno, 1}}));
        db.save(
            Row(rentitem::table,
                {{rentitem::tradeno, number}, {rentitem::goodno, "A"}, {rentitem::line_no, 1}, {rentitem::pkno, 1}}));
    }
    // Answering No turns down the offer to carry on, which ends the save.
    void saved() { station.expectMessage("存檔完畢!是否繼續").answer(Answer::No); }
};
ON_BOTH_ENGINES(Orders);

TEST_P(Orders, AreEnteredByKeyboardAlone)
{
    Window order = open(station);
    order.key(Qt::Key_A, Qt::AltModifier).keys("R1\n2024.2.30\n");
    station.expectMessage("日期不正確").ok();
    order.key(Qt::Key_Home).keys("20240229\n ").key(Qt::Key_Right).keys("\nX\n");
    station.expectMessage("此資料不在檔內").ok();
    EXPECT_EQ(order.focused(), "業務");
    order.key(Qt::Key_Backspace).key(Qt::Key_F2);
    station.window("seeksales").shot("seeksales").key(Qt::Key_Return);
    EXPECT_EQ(order.text("業務名稱"), "王小明");

    // The x is refused and leaves 3. The second line's list price gives way to 99.5, which is
    // still being typed when F3 comes, so saving must take in the open cell: 2 at 99.5 is 199.
    order.key(Qt::Key_F6).keys("\nA\n3x\n\n\nA\n2\n99.5").shot("order");
    order.key(Qt::Key_F3);
    saved();
    EXPECT_THAT(order.column("總價"), ElementsAre("3,600", "199"));

    const Row header = db.find(rent::tradeno, "R1").value();
    EXPECT_EQ(header[rent::datadate], QDate(2024, 2, 29));
    EXPECT_EQ(header[rent::taxmark], 2);
    EXPECT_EQ(header[rent::imaxno], 2);
    EXPECT_EQ(db.lookup(rentitem::saleprice, rentitem::tradeno == "R1" && rentitem::pkno == 2), 99.5_d);
    EXPECT_FALSE(order.isEnabled("日期"));
}

TEST_P(Orders, ACellReachedByTabKeepsItsFigureUnderWhatCannotBePartOfIt)
{
    store("R1");
    Window order = open(station).press("修改").typeCell(0, "數量", "1");
    // Reads from whichever widget has the focus, so a line edit must hold it at the time of the
    // call.
    const auto selected = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget())->selectedText(); };
    order.clickCell(0, "品項").key(Qt::Key_Tab).keys("x");
    EXPECT_EQ(shownTip(), "「x」不是數字,此欄只能輸入數字");
    EXPECT_EQ(selected(), "1");
    QGuiApplication::clipboard()->setText("1O0");
    order.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shownTip(), "「1O0」不是數字,此欄只能輸入數字");
    EXPECT_EQ(selected(), "1");
    // The old figure is still selected, so 5 replaces it; had the selection been lost, the cell
    // could read 15.
    order.keys("5\t");
    // A code scanned into the line number.
    order.clickCell(0, "品項").key(Qt::Key_Backtab, Qt::ShiftModifier).keys("CN00006\t");
    // Of the scanned CN00006 the letters are dropped and the digits read as the number 6.
    EXPECT_EQ(order.cell(0, "項次") + " " + order.cell(0, "數量"), "6 5");
    order.key(Qt::Key_F4);
}

TEST_P(Orders, LinesAreInsertedCopiedRemovedAndUndone)
{
    store("R1");
    Window order = open(station);
    order.press("修改").addLine({{"品項", "A"}, {"數量", "2"}}).clickCell(0, "數量").press("插入一行");
    EXPECT_EQ(order.currentLine(), 1);
    order.clickCell(2, "數量").press("覆製一行");
    // The stored line is 1 and the added one 2. The inserted line takes 3 but sits after the
    // first, and the copy takes 4 at the end, hence 1, 3, 2, 4.
    EXPECT_THAT(order.column("序"), ElementsAre("1", "3", "2", "4"));

    // A line with a refused code can be left only by removing it.
    order.typeCell(1, "品項", "none");
    station.expectMessage("此資料不在檔內").ok();
    order.clickCell(0, "數量");
    station.expectMessage("此資料不在檔內").ok();
    order.press("刪除一行");
    EXPECT_THAT(order.column("項次"), ElementsAre("1", "2", "3"));
    EXPECT_THAT(order.column("數量"), ElementsAre("0", "2", "2"));

    // Cancelling must not stop at the wrong code: no message is expected, and the order returns to
    // its single stored line.
    order.fill("業務", "wrong").key(Qt::Key_F4);
    EXPECT_EQ(order.lineCount(), 1);
    EXPECT_EQ(order.text("業務"), "");
}

TEST_P(Orders, AHookOfALineMayAddLinesAroundIt)
{
    station.registry().add<KitOrder>("kitorder");
    act([&] { station.mainWindow().workspace().open("kitorder"); });
    Window order = station.window("kitorder");
    order.press("新增").type("單號", "R1").addLine({{"品項", "X"}}).addLine({{"品項", "K"}});
    // K was on the second line, so A takes its place and B and C follow. Their quantities stay 0
    // because rows inserted by a hook do not go through onNewLine, while A keeps the 2 its line
    // was given.
    EXPECT_THAT(order.column("品項"), ElementsAre("X", "A", "B", "C"));
    EXPECT_THAT(order.column("數量"), ElementsAre("1", "2", "0", "0"));
    EXPECT_EQ(order.focused(), "數量");
    EXPECT_EQ(order.currentLine(), 1);
}

TEST_P(Orders, NoKeyOrButtonGetsPastARefusedCode)
{
    store("R1");
    Window order = open(station).press("修改").addLine({{"品項", "A"}});
    order.clickCell(1, "品項").keys("none").key(Qt::Key_Up, Qt::ShiftModifier).key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(order.currentLine(), 1);
    // The first removal takes away the line holding the refused code. The second is stopped by the
    // wrong code in the header, so the stored line survives.
    order.press("刪除一行").fill("業務", "wrong").press("刪除一行");
    station.expectMessage("此資料不在檔內").ok();
    EXPECT_EQ(order.lineCount(), 1);

    // A tap, with no time between its press and its release.
    act([&] { order.screen().input(rent::buyout).findChild<QAbstractButton*>()->click(); });
    station.expectMessage("此資料不在檔內").ok();
    EXPECT_EQ(order.text("買斷"), "0");
    EXPECT_EQ(order.focused(), "業務");
}

TEST_P(Orders, AnEntryOutlastsADatabaseThatCannotBeRead)
{
    store("R1");
    Window order = open(station).press("修改").type("匯率", "31.5");
    // Cancelling has to read the stored lines again; with the table renamed that read fails, and
    // the entry must stay open with its 31.5 for the later save.
    db.execute("ALTER TABLE rentitem RENAME TO away");
    order.key(Qt::Key_F4);
    station.expectMessage("rentitem").ok();
    db.execute("ALTER TABLE away RENAME TO rentitem");
    order.key(Qt::Key_F3);
    saved();
    EXPECT_EQ(db.lookup(rent::exrate, rent::tradeno == "R1"), 31.5_d);
}

TEST_P(Orders, EscapeAndTheFrameLeaveAnEntryAlone)
{
    Window order = open(station).press("新增").fill("業務", "S").key(Qt::Key_F2);
    station.window("seeksales").key(Qt::Key_Escape);
    EXPECT_FALSE(station.isOpen("seeksales"));
    order.key(Qt::Key_Escape);
    // Closing the frame is refused while an entry is open; the same call succeeds below once F4
    // has ended it.
    act([&] { order.screen().parentWidget()->close(); });
    EXPECT_EQ(order.text("業務"), "S");
    order.key(Qt::Key_F4);
    act([&] { order.screen().parentWidget()->close(); });
    EXPECT_FALSE(station.isOpen("order"));
}

TEST_P(Orders, AKeyIsTestedAgainInsideTheSave)
{
    Window order = open(station);
    order.press("新增").press("存檔");
    station.expectMessage("編號不可為空白").ok();
    order.type("單號", "R1").addLine({{"品項", "A"}});
    // R1 was free when it was typed and is taken only now, so the check made on entry cannot catch
    // it and the save has to look again.
    store("R1");
    order.press("存檔");
    station.expectMessage("此編號已存在檔內").ok();
    order.type("單號", "R2").press("存檔");
    saved();
    EXPECT_EQ(db.count(from(rentitem::table).where(rentitem::tradeno == "R2")), 1);
}

TEST_P(Orders, AFailedSaveStoresNothingAndShowsTheLastRecord)
{
    store("R1");
    // A unique index on the item code makes the new order's line clash with R1's, which also holds
    // A. The header must be undone along with it, so R0 may not exist afterwards.
    db.createIndex({"once", {rentitem::goodno}, true});
    Window order = open(station);
    order.press("新增").type("單號", "R0").addLine({{"品項", "A"}}).press("存檔");
    station.expectMessage("存檔不成功!請檢查及重新輸入!(10111111111)").ok();
    EXPECT_EQ(order.text("單號"), "R1");
    EXPECT_FALSE(db.exists(rent::tradeno, "R0"));
}

TEST_P(Orders, TwoStationsKeepEachOthersChanges)
{
    store("R1");
    Station other(scratch);
    Window mine = open(station).press("修改").type("匯率", "31.5");
    open(other).press("修改").tick("買斷").typeCell(0, "數量", "7").press("存檔");
    other.expectMessage("存檔完畢").answer(Answer::No);
    mine.press("存檔");
    saved();
    // The three values run together: 31.5000, then 1 for the tick, then 7. The last two came from
    // the other station after this one began editing, so a save must leave fields it did not
    // change as they are.
    EXPECT_EQ(mine.text("匯率") + mine.text("買斷") + mine.cell(0, "數量"), "31.500017");
}

TEST_P(Orders, ThePointerAndDeleteMoveAsTheySay)
{
    Window order = open(station);
    order.press("下筆");
    station.expectMessage("檔內無任何資料").ok();
    // Stored out of order to show that movement goes by number: first is R1, next is R2, and
    // deleting R2 moves on to R3. R2's line goes with it, leaving 2.
    for (const char* number : {"R2", "R1", "R3"})
        store(number);
    order.press("首筆").press("下筆").press("刪除");
    station.expectMessage("是否確定刪除?").answer(Answer::Yes);
    EXPECT_EQ(order.text("單號"), "R3");
    EXPECT_EQ(db.count(from(rentitem::table)), 2);
    order.press("下筆");
    station.expectMessage("已最後一筆").ok();
    EXPECT_FALSE(order.isEnabled("尾筆"));
    order.key(Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(station.isOpen("order"));
}

TEST_P(Orders, DeniedButtonsAreGoneAndSoAreTheirKeys)
{
    station.grant({4, 1}, "1011011111");
    Window order = open(station, {.cell = Cell{4, 1}});
    EXPECT_FALSE(order.offers("新增") || order.offers("刪除"));
    EXPECT_TRUE(order.offers("修改"));
    // Alt+A starts a new order where that is allowed; here the screen must stay in Browse.
    order.key(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(order.screen().mode(), Mode::Browse);

    // With the leading digit 0 the screen itself is refused, whatever the remaining digits grant.
    station.grant({1, 1}, "0111111111");
    station.ask("sales", {.cell = Cell{1, 1}});
    station.expectMessage("使用權限不足,不可使用此功能").ok();
}

} // namespace kevra
