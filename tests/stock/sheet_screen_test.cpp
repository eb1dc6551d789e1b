/*
 * Works the stocktaking window as a clerk would: keys, buttons and typed cells go in, and the
 * resulting messages, cells, stock and stored rows are checked. Sheets are filled by hand, from
 * the books of the stores or from a count file, and are then saved, edited, printed or deleted.
 * The last tests follow a long save through its progress window, its stop and its undoing. The
 * books must balance after each save or delete made through the helpers, and again when a test
 * ends.
 */
#include "base/text.h"
#include "driver/station.h"
#include "maintenance/rules/stock_recompute.h"
#include "sheets.h"
#include "shell/counters.h"
#include "support/books.h"

#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTimer>

namespace kevra {
namespace {

/// A clerk's count of three stores: by hand, from the books and from a count terminal's file.
class StocktakingScreens : public StationTest {
protected:
    StocktakingScreens()
    {
        stockTheStores(db);
        db.save(Row(goods::table, {{goods::goodno, "燈A"}, {goods::goodname, "LED 投光燈"}}));
        db.save(Row(stock::table, {{stock::stno, "北倉"}, {stock::stname, "北投倉"}}));
        receive(db, "P3", "北倉", {{"A", 6}});
        station.settings().set(pos::barcodeContent, "1");
    }
    void TearDown() override { EXPECT_TRUE(booksBalance(db)); }

    Window sheets() { return station.open("選購精靈", "貨品盤點管理系統"); }
    std::string stock() { return stockNow(db); }

    void saveNew(Window& sheet)
    {
        sheet.key(Qt::Key_F3);
        station.expectMessage("存檔完成,是否繼續").answer(Answer::No);
        EXPECT_TRUE(booksBalance(db));
    }
    void saveEdit(Window& sheet)
    {
        sheet.key(Qt::Key_F3);
        // A sheet that is already stored saves without the question that saveNew answers, so no
        // message may be showing.
        EXPECT_EQ(station.message(), "");
        EXPECT_TRUE(booksBalance(db));
    }
    void remove(Window& sheet)
    {
        sheet.press("刪除");
        station.expectMessage("確定刪除本筆資料").answer(Answer::Yes);
        EXPECT_TRUE(booksBalance(db));
    }

    /// As the terminal writes it: code in 13 bytes, quantity in 6, store in 4, then the item's name, which is not read.
    QString countFile()
    {
        // Widths are counted in cp950 bytes, not characters: 燈A takes 3 bytes and gets 10 blanks.
        // leftJustified pads but does not cut, so 北倉一 keeps its 6 bytes, and a reader that takes 4
        // of them finds 北倉.
        const auto line = [](const QString& code, const char* quantity, const QString& store, const QString& name) {
            return toCp950(code).leftJustified(13) + quantity + toCp950(store).leftJustified(4) + toCp950(name);
        };
        const QByteArray lines[] = {
            line("A", "000002", "北倉", "鋁合金A字梯"),
            line("4710001000017", "000003", "北倉一", "鋁合金A字梯"), // a store too long for its column
            line("燈A", "000004", "北倉", "LED 投光燈"),
            line("B", "000001", "W1", "施工照明燈"),
        };
        const QString path = scratch.folder() + "/count.txt";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QByteArray& each : lines)
            file.write(each + "\r\n");
        return path;
    }

    void import(Window& sheet, const QString& path)
    {
        sheet.press("盤點機匯入");
        station.window("chkstockin").type("匯入檔案名稱", path).press("匯入");
    }
    /// A count terminal's file of that many items, two of each in W1; the items are put on file.
    QString countFile(int items)
    {
        Rows goods;
        QByteArray content;
        for (int item = 0; item < items; ++item) {
            const QString code = QString("C%1").arg(item, 5, 10, QChar(u'0'));
            // Only codes beyond those of an earlier call are added: after a file of 3 items, one
            // of 1500 inserts C00003 to C01499. Without this the first three would be inserted a
            // second time.
            if (item >= m_itemsOnFile)
                goods.push_back(Row(goods::table, {{goods::goodno, code}}));
            content += code.toLatin1().leftJustified(13) + "000002" + QByteArray("W1").leftJustified(4) + "\r\n";
        }
        m_itemsOnFile = std::max(m_itemsOnFile, items);
        db.insert(goods);
        const QString path = scratch.folder() + QString("/count%1.txt").arg(items);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(content), content.size());
        return path;
    }

private:
    int m_itemsOnFile = 0;
};

/// Whether a progress window was shown, and how far its bar went.
class ProgressWatch : public QObject {
public:
    // The progress dialog is made during the save, out of the test's reach, so the filter sits on
    // the application, where the events of its widgets pass through.
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    bool wasShown = false;
    int furthest = 0;
    /// Whether the bar stood anywhere short of its end but past its start, as it does only when the save tells it.
    bool wentPartWay = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = event->type() == QEvent::Show ? qobject_cast<QProgressDialog*>(watched) : nullptr;
        // The exchange makes the connection once, for the first dialog shown; a further Show event
        // would otherwise connect the bar again.
        if (dialog && !std::exchange(wasShown, true)) {
            // With this as the context object, the connection ends when the watch does.
            connect(dialog->findChild<QProgressBar*>(), &QProgressBar::valueChanged, this, [this, dialog](int value) {
                furthest = std::max(furthest, value);
                wentPartWay = wentPartWay || (value > 0 && value < dialog->maximum());
            });
        }
        return false;
    }
};
ON_BOTH_ENGINES(StocktakingScreens);

TEST_P(StocktakingScreens, ACountTooWideForItsFieldIsRefusedOnTheLineWhereItIsTyped)
{
    Window sheet = sheets().press("新增");
    sheet.addLine({{"貨品代號", "A"}, {"庫別", "W1"}, {"實際盤點", "8"}});
    // The smallest count has one digit less than the largest, so -99999999 is refused here, while
    // 99999999 passes as a count in the next test and fails only by its difference.
    sheet.typeCell(0, "實際盤點", "-99999999");
    station.expectMessage("「實際盤點」最小只能是 -9999999.9999,請重新輸入").ok();
    sheet.typeCell(0, "實際盤點", "-9999");
    saveNew(sheet);
    EXPECT_EQ(db.lookup(sgitem::factqty, {}), Decimal(-9999));
}

TEST_P(StocktakingScreens, ADifferenceTooWideToStoreIsRefusedOnTheLineAsACountIs)
{
    Window sheet = sheets().press("新增");
    sheet.addLine({{"貨品代號", "A"}, {"庫別", "W1"}, {"實際盤點", "8"}});
    // 99999999 - (-5) = 100000004 is too wide, though the count itself fits. A count of 99999990
    // gives 99999995; a book of -10 would then give 100000000, so it is refused as well and the
    // difference shown stays as it was.
    sheet.typeCell(0, "目前庫存", "-5").typeCell(0, "實際盤點", "99999999");
    station.expectMessage("「盤盈(+)/虧(-)」最大只能是 99999999.9999,請重新輸入").ok();
    EXPECT_EQ(sheet.focused(), "實際盤點");
    sheet.typeCell(0, "實際盤點", "99999990");
    EXPECT_EQ(sheet.cell(0, "盤盈(+)/虧(-)"), "99,999,995");
    sheet.typeCell(0, "目前庫存", "-10");
    station.expectMessage("「盤盈(+)/虧(-)」最大只能是 99999999.9999,請重新輸入").ok();
    EXPECT_EQ(sheet.focused(), "目前庫存");
    EXPECT_EQ(sheet.cell(0, "盤盈(+)/虧(-)"), "99,999,995");
    sheet.typeCell(0, "目前庫存", "10").typeCell(0, "實際盤點", "7");
    saveNew(sheet);
    EXPECT_EQ(db.lookup(sgitem::tradeqty, {}), Decimal(-3));
}

TEST_P(StocktakingScreens, CountedSheetsPostExactlyTheirDifferences)
{
    // The totals after the slash belong to A, B and 燈A: 10 + 4 + 6 = 20, 5 and 0.
    const std::string initial = "A W1 10 | A W2 4 | A 北倉 6 | B W1 5 / 20 5 0";
    ASSERT_EQ(stock(), initial);

    // By hand, with two lots of one item and store.
    Window sheet = sheets().press("新增");
    EXPECT_EQ(sheet.text("盤點單號"), "T00001");
    sheet.addLine({{"貨品代號", "A"}, {"庫別", "W1"}, {"實際盤點", "8"}});
    EXPECT_EQ(sheet.cell(0, "目前庫存"), "10");
    sheet.addLine({{"貨品代號", "B"}, {"庫別", "W1"}, {"實際盤點", "3"}, {"批號", "L1"}});
    sheet.addLine({{"貨品代號", "B"}, {"庫別", "W1"}, {"實際盤點", "1"}, {"批號", "L2"}});
    EXPECT_EQ(sheet.cell(2, "目前庫存"), "0");
    sheet.shot("chkstock");
    saveNew(sheet);
    EXPECT_EQ(stock(), "A W1 8 | A W2 4 | A 北倉 6 | B W1 4 / 18 4 0");

    // Tabbing through a saved line and saving again changes nothing.
    sheet.press("修改").typeCell(0, "庫別", "W1").typeCell(0, "實際盤點", "8");
    EXPECT_EQ(sheet.cell(0, "目前庫存"), "10");
    saveEdit(sheet);
    EXPECT_EQ(stock(), "A W1 8 | A W2 4 | A 北倉 6 | B W1 4 / 18 4 0");

    // From the books of one store.
    sheet.press("新增").type("代入庫別", "W2").press("代庫別");
    EXPECT_THAT(sheet.column("貨品代號"), testing::ElementsAre("A"));
    sheet.typeCell(0, "實際盤點", "3");
    saveNew(sheet);
    EXPECT_EQ(stock(), "A W1 8 | A W2 3 | A 北倉 6 | B W1 4 / 17 4 0");

    // From the count terminal; the same file again changes nothing.
    const QString file = countFile();
    // The file counts A in 北倉 as 2 + 3 = 5 against 6, B in W1 as 1 against 4, and 燈A as 4 against
    // 0, so the totals become 16, 1 and 4.
    sheet.press("新增");
    import(sheet, file);
    EXPECT_THAT(sheet.column("貨品代號"), testing::ElementsAre("A", "B", "燈A"));
    EXPECT_THAT(sheet.column("實際盤點"), testing::ElementsAre("5", "1", "4"));
    EXPECT_THAT(sheet.column("序"), testing::ElementsAre("1", "2", "3"));
    saveNew(sheet);
    const std::string counted = "A W1 8 | A W2 3 | A 北倉 5 | B W1 1 | 燈A 北倉 4 / 16 1 4";
    EXPECT_EQ(stock(), counted);
    sheet.press("修改");
    // Stopped while it reads, it leaves the sheet as it was.
    {
        // The inner block ends the stopper before the file is imported again, so that the second
        // run can finish.
        const StopWhenShown stop;
        import(sheet, file);
        station.expectMessage("此盤點單已有資料,是否刪除重新抓入").answer(Answer::Yes);
        station.expectMessage("已停止匯入,盤點單未變更").ok();
        EXPECT_TRUE(stop.hasPressed());
    }
    station.window("chkstockin").press("離開");
    EXPECT_THAT(sheet.column("實際盤點"), testing::ElementsAre("5", "1", "4"));
    import(sheet, file);
    station.expectMessage("此盤點單已有資料,是否刪除重新抓入").answer(Answer::Yes);
    saveEdit(sheet);
    EXPECT_EQ(stock(), counted);

    recomputeStock(db, station.settings());
    EXPECT_EQ(stock(), counted);

    // Each delete has to leave the window on another of the three sheets for the next round. 燈A
    // still shows in 北倉 at 0, since a delete takes back the quantity and not the stock row.
    for (int count = 0; count < 3; ++count)
        remove(sheet);
    EXPECT_EQ(stock(), "A W1 10 | A W2 4 | A 北倉 6 | B W1 5 | 燈A 北倉 0 / 20 5 0");
}

TEST_P(StocktakingScreens, FindsAndPrintsASheetStoreByStore)
{
    db.save(Row(stock::table, {{stock::stno, "W3"}, {stock::stname, "空倉"}}));
    Window sheet = sheets().press("新增").type("代入庫別", "W3").press("代庫別");
    station.expectMessage("無此資料").ok();
    EXPECT_EQ(sheet.lineCount(), 0);
    // A blank store fills the sheet from all of them: A in W1, W2 and 北倉 and B in W1, four lines.
    // The counts equal the books, so this save moves nothing.
    sheet.type("代入庫別", "").press("代庫別");
    saveNew(sheet);

    sheet.press("查詢");
    station.window("chkstsfmt").type("盤點單號", "T00001").press("確定");
    EXPECT_EQ(sheet.text("盤點單號"), "T00001");
    EXPECT_EQ(sheet.lineCount(), 4);

    sheet.press("列印");
    Window print = station.window("pchkstock");
    EXPECT_EQ(print.text("盤點單號"), "T00001");
    print.type("庫別", "W2");
    const QString printed = print.printed();
    EXPECT_THAT(printed.toStdString(), testing::HasSubstr("鋁合金A字梯"));
    EXPECT_THAT(printed.toStdString(), testing::Not(testing::HasSubstr("施工照明燈")));
    // A blank store does not mean all stores here: the sheet has four lines, and the preview still
    // finds none.
    print.type("庫別", "").press("螢幕預視");
    station.expectMessage("無資料").ok();
    print.press("結束離開");
}

TEST_P(StocktakingScreens, EachSaveOfASheetIsLoggedWithWhatBecameOfIt)
{
    station.settings().set(pos::changeLogOn, "1");
    station.context().openData();
    const auto saves = [&] {
        QStringList rows;
        for (const Row& row : db.rows(from(syskvlog::table).where(syskvlog::cmdname == "存檔")))
            rows << QStringList{row[syskvlog::sysname], row[syskvlog::tradeno], row[syskvlog::okmark]}.join(u' ');
        return rows;
    };
    Window sheet = sheets().press("新增");
    sheet.addLine({{"貨品代號", "A"}, {"庫別", "W1"}, {"實際盤點", "8"}});
    saveNew(sheet);
    sheet.press("修改").typeCell(0, "實際盤點", "7");
    saveEdit(sheet);

    sheet.press("新增").addLine({{"貨品代號", "B"}, {"庫別", "W1"}, {"實際盤點", "3"}});
    // Without its stock table the save fails while posting. The name is put back before the
    // results are read, and before TearDown checks the books.
    db.execute("ALTER TABLE dgoods RENAME TO away");
    sheet.key(Qt::Key_F3);
    station.expectMessage("存檔不成功,請重存!").ok();
    db.execute("ALTER TABLE away RENAME TO dgoods");
    // The REVERT row is there although the failed sheet is not, so the log entry is not undone
    // together with the save. T00001 appears twice because it was saved twice.
    EXPECT_THAT(saves(), testing::ElementsAre("貨品盤點管理系統 T00001 COMMIT", "貨品盤點管理系統 T00001 COMMIT",
                                              "貨品盤點管理系統 T00002 REVERT"));
    // The failed sheet posted nothing.
    EXPECT_EQ(db.count(from(sgoods::table)), 1);
}

TEST_P(StocktakingScreens, NewShowsTheCountersNextNumberAndTheSavePassesOverStoredSheets)
{
    db.save(counterRecord(db, seqno::table).set(seqno::chkstockno, "T00004"));
    // The save takes T00008, one past the stored T00007, and not the T00005 that was shown.
    // T000099 has one digit more and does not push the number on to 100.
    db.insert({Row(sgoods::table, {{sgoods::tradeno, "T00007"}}), Row(sgoods::table, {{sgoods::tradeno, "T000099"}})});
    Window sheet = sheets().press("新增");
    EXPECT_EQ(sheet.text("盤點單號"), "T00005");
    saveNew(sheet);
    EXPECT_EQ(sheet.text("盤點單號"), "T00008");
    EXPECT_EQ(counterRecord(db, seqno::table)[seqno::chkstockno], "T00008");
    EXPECT_EQ(sheet.press("新增").text("盤點單號"), "T00009");
}

/// A sheet of a thousand lines from a count terminal saves under a progress window; stopped, it tells its undoing
/// there while that window is still up, and the stock stays as it was.
TEST_P(StocktakingScreens, AStoppedLongSaveSaysItIsUndoingBeforeItsWindowGoes)
{
    constexpr int Items = 1'000;
    const QString path = countFile(Items);
    Window sheet = sheets().press("新增");
    import(sheet, path);
    ASSERT_EQ(sheet.column("貨品代號").size(), size_t(Items));
    const std::string before = stock();

    bool toldUndoing = false;
    // A timer of 0 ms fires whenever events are processed, also while the save keeps its progress
    // window alive, so it can catch a label that is gone by the time the closing message is
    // answered.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(widget);
            if (progress && progress->isVisible() && progress->labelText().startsWith("正在復原"))
                toldUndoing = true;
        }
    });
    watch.start(0);
    {
        const StopWhenShown stop;
        sheet.key(Qt::Key_F3);
        station.expectMessage("已停止存檔,盤點單未變更").ok();
        EXPECT_TRUE(stop.hasPressed());
    }
    watch.stop();
    EXPECT_TRUE(toldUndoing);
    EXPECT_EQ(stock(), before);
    EXPECT_EQ(db.count(from(sgoods::table)), 0);
}

// Measured by the sheet's lines, not its time: a small one saves at once, a long one under a window that runs to its
// end.
TEST_P(StocktakingScreens, OnlyALongSheetSavesUnderAProgressWindowWhoseBarRunsToItsEnd)
{
    Window sheet = sheets();
    for (const int items : {3, 1'500}) {
        SCOPED_TRACE(items);
        sheet.press("新增");
        import(sheet, countFile(items));
        ASSERT_EQ(sheet.column("貨品代號").size(), size_t(items));
        // Made after the import, so that a progress window of the import is not taken for one of
        // the save.
        const ProgressWatch watch;
        saveNew(sheet);
        EXPECT_EQ(watch.wasShown, items > 1'000);
        EXPECT_EQ(watch.furthest, watch.wasShown ? 100 : 0);
        EXPECT_EQ(watch.wentPartWay, watch.wasShown);
    }
    EXPECT_EQ(db.count(from(sgitem::table)), 1'503);
}

// A step of the save writes up to a thousand lines; 停止 is answered at the statement after it, not at the next step.
TEST_P(StocktakingScreens, AStopDuringALongSaveIsAnsweredAtTheNextStatement)
{
    Window sheet = sheets().press("新增");
    import(sheet, countFile(1'500));
    // Empty until the first INSERT into sgitem, where the trace itself cancels the progress
    // window. From then on a statement adds 1 while a transaction is open and 0 otherwise, so that
    // what runs after the undoing does not count.
    std::optional<int> sinceStop;
    db.trace([&](const QString& sql, const QVariantList&) {
        if (sinceStop) {
            *sinceStop += db.inTransaction();
        } else if (sql.startsWith("INSERT") && sql.contains("sgitem")) {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* progress = qobject_cast<QProgressDialog*>(widget); progress && progress->isVisible())
                    progress->cancel();
            }
            sinceStop = 0;
        }
    });
    // The trace refers to locals of this test, so it must be gone before they are, also when an
    // ASSERT returns early. Declared after them, the guard runs first.
    const auto untraced = qScopeGuard([this] { db.trace({}); });
    sheet.key(Qt::Key_F3);
    station.expectMessage("已停止存檔,盤點單未變更").ok();
    // Shows that the INSERT was reached at all, and keeps the next line from reading an empty
    // optional.
    ASSERT_TRUE(sinceStop);
    EXPECT_LE(*sinceStop, 1);
    EXPECT_EQ(db.count(from(sgitem::table)), 0);
}

} // namespace
} // namespace kevra
