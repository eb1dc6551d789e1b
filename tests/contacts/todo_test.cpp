/*
 * Drives the to-do screens: entry with its numbering and key handling, the inquiry of open items,
 * the dialog that closes them and the period list. The fixture stores two staff members, and tests
 * create items either through the entry screen or directly in the table. Items are open until
 * their closing mark is set, which takes them out of the inquiry. One test runs two stations on
 * the same database to see what a save does after the other has changed the item.
 */
#include "driver/station.h"
#include "schema/tables.h"
#include "shell/counters.h"

#include <QToolTip>

namespace kevra {

using testing::ElementsAre;

class ToDo : public StationTest {
protected:
    void SetUp() override
    {
        // E1 is the beginning of E12, and both have names, so tests can tell a whole code from a
        // part of one and a code from the name shown for it.
        db.save(Row(sales::table, {{sales::salesno, "E1"}, {sales::salesname, "林小華"}}));
        db.save(Row(sales::table, {{sales::salesno, "E12"}, {sales::salesname, "陳大同"}}));
    }

    // Writes the row directly, without drawing a number. All items share one category, which the
    // inquiry's category filter relies on to find both open ones.
    void item(const QString& number, QDate created, const QString& subject, int urgency = 0,
              const QString& handler = "E1")
    {
        db.save(Row(wkmsg::table, {{wkmsg::tradeno, number},
                                   {wkmsg::tradedate, created},
                                   {wkmsg::tradetime, "09:00:00"},
                                   {wkmsg::wksub, subject},
                                   {wkmsg::kindno, "送貨安排"},
                                   {wkmsg::salesno, handler},
                                   {wkmsg::impmark, urgency}}));
    }

    void numberBy(const QString& mode)
    {
        station.settings().set(pos::todoNumbering, mode);
        station.settings().set(pos::todoLetter, "W");
    }

    /// Types a new item by keyboard alone, created on that date, and answers its stored number.
    QString enter(Window& screen, const QString& date, const QString& subject)
    {
        // Alt+A begins the item and F3 saves it. The number is read back after the save, and an
        // empty date keeps the one the screen filled in.
        screen.key(Qt::Key_A, Qt::AltModifier);
        if (!date.isEmpty())
            screen.fill("建檔日期", date);
        screen.fill("待辦主旨", subject).fill("建檔人員", "E1").key(Qt::Key_F3);
        station.expectMessage("存檔完畢!是否繼續").answer(Answer::No);
        return screen.text("待辦單號");
    }

    Window open() { return station.open("選購精靈", "待辦事項建立系統"); }

    // Must be the date the station takes for today, since it is compared with dates that the
    // screens fill in.
    const QDate today{2024, 3, 5};
};
ON_BOTH_ENGINES(ToDo);

TEST_P(ToDo, IsNumberedInEachOfTheFourModes)
{
    struct Case {
        QString mode;
        QString years; // "0" counts them from 1912, "2" writes 2024/03/05
        QStringList dates;
        QStringList numbers;
    };
    // Mode 0 counts on from the stored W00012. Mode 2 counts within the day, mode 3 within the
    // month: 5 and 31 March share a count and give 0001 and 0002, and 1 April starts again at
    // 0001. Counted from 1912, 2024 is year 113, which mode 2 writes as 0113 and mode 3 as 13.
    const Case cases[] = {
        {"0", "0", {"", ""}, {"W00013", "W00014"}},
        {"2", "2", {"20240305", "20240305", "20240306"}, {"2024030501", "2024030502", "2024030601"}},
        {"2", "0", {"20240305"}, {"0113030501"}},
        {"3", "2", {"20240305", "20240331", "20240401"}, {"W24030001", "W24030002", "W24040001"}},
        {"3", "0", {"20240305"}, {"W13030001"}},
    };
    for (const Case& test : cases) {
        station.settings().set(pos::dateForm, test.years);
        // Each case needs an empty table, no counters by date and the same running count, or its
        // numbers would depend on the cases before it.
        db.remove(wkmsg::table, {});
        db.remove(crwkseqno::table, {});
        db.save(counterRecord(db, crseqno::table).set(crseqno::wkmsgno, "W00012"));
        numberBy(test.mode);
        Window screen = open();
        QStringList numbers;
        for (const QString& date : test.dates)
            numbers << enter(screen, date, "送貨");
        EXPECT_EQ(numbers, test.numbers) << "mode " << test.mode.toStdString();
        screen.press("離開");
    }

    numberBy("1");
    item("T-1", today, "舊的");
    Window screen = open();
    // Mode 1 takes a number typed by hand and reports a duplicate as soon as the box is left.
    screen.key(Qt::Key_A, Qt::AltModifier).fill("待辦單號", "T-1").key(Qt::Key_Tab);
    station.expectMessage("此編號已存在檔內").ok();
    screen.press("還原");
}

TEST_P(ToDo, AsksForTheCreationDateThatItsNumberFollows)
{
    numberBy("3");
    Window screen = open();
    // The number is made from this date, so leaving the box empty is refused and the focus goes
    // back to it.
    screen.key(Qt::Key_A, Qt::AltModifier).fill("建檔日期", "").key(Qt::Key_Tab);
    station.expectMessage("建檔日期未輸入").ok();
    EXPECT_EQ(screen.focused(), "建檔日期");
    screen.fill("建檔日期", "20240415").key(Qt::Key_Tab);
    // The number follows the date as soon as the box is left, before any save. No date form is set
    // here, so the 13 rests on the station's default of counting years from 1912.
    EXPECT_EQ(screen.text("待辦單號"), "W13040001");
    screen.press("還原");
}

/// The urgency names the point or comma that it refused, not the digit after it, which the refusal alone kept from
/// making 15 of 1 and 5; the figure before it is what is kept.
TEST_P(ToDo, TheUrgencyNamesThePointOrCommaItRefusedAndKeepsTheFigureBeforeIt)
{
    Window screen = open();
    screen.key(Qt::Key_A, Qt::AltModifier).fill("待辦主旨", "盤點");
    for (const auto& [typed, refused] : {std::pair{"1.5", "."}, {"1,5", ","}, {"1-5", "-"}}) {
        // Sets a known figure, then leaves the box and steps back into it, so each case starts
        // from a fresh entry.
        screen.fill("急迫度", "0").key(Qt::Key_Tab).key(Qt::Key_Backtab, Qt::ShiftModifier);
        // Clears the tip of the case before, so that the one read below can only come from these
        // keys.
        QToolTip::hideText();
        screen.keys(typed);
        EXPECT_EQ(shownTip(), QString("「%1」不可輸入,此欄只能是 0 至 9 的整數").arg(refused)) << typed;
        screen.shot(QString("wkmsg_urgency_%1").arg(refused));
        // Leaving the box passes the figure on to the record, where it is checked as a number and
        // not as the text on the screen.
        screen.key(Qt::Key_Tab);
        EXPECT_EQ(screen.screen().record().value(wkmsg::impmark), Value(1)) << typed;
    }
    screen.press("還原");
}

TEST_P(ToDo, FillsTheTimesAndDatesItsBoxesAreEnteredWith)
{
    numberBy("0");
    Window screen = open();
    screen.key(Qt::Key_A, Qt::AltModifier);
    // Stepping into the empty box is enough to fill it with the current time; the date box below
    // does the same.
    screen.click("結案時間");
    EXPECT_EQ(screen.text("結案時間"), "10:00:00");
    screen.click("結案日期");
    EXPECT_EQ(screen.text("結案日期"), "2024.03.05");
    screen.fill("待辦主旨", "盤點").key(Qt::Key_F3);
    station.expectMessage("存檔完畢!是否繼續").answer(Answer::No);
    const Row stored = db.find(wkmsg::tradeno, "W00001").value();
    EXPECT_EQ(stored[wkmsg::okdate], today);
    // A closing date alone does not close the item; only the mark does.
    EXPECT_EQ(stored[wkmsg::okmark], 0);
}

TEST_P(ToDo, TheInquiryListsOpenItemsByItsFilters)
{
    // W1 and W2 differ in the case of "abc", in age and in handler, so each filter can separate
    // them. W3 also has "abc" in its subject but is closed, so it must not turn up.
    item("W1", today.addDays(-1), "abc 送貨", 9);
    item("W2", today, "ABC 收貨", 4, "E12");
    item("W3", today.addDays(-2), "abc 盤點");
    db.save(db.find(wkmsg::tradeno, "W3").value().set(wkmsg::okmark, 1));

    Window inquiry = station.ask("wkregistry");
    EXPECT_THAT(inquiry.column("待辦單號"), ElementsAre("W1", "W2"));
    // The list shows names, although the filter for the same column below takes codes.
    EXPECT_THAT(inquiry.column("處理人員"), ElementsAre("林小華", "陳大同"));

    struct Case {
        QString field, text;
        QStringList found;
    };
    const Case cases[] = {
        {"待辦主旨", "abc", {"W1"}},                               // case counts
        {"待辦類別", "貨安", {"W1", "W2"}},                        // any part of the category
        {"查詢天數", "1", {"W1"}},                                 // exactly a day old, not today's
        {"處理人員", "E12", {"W2"}},        {"處理人員", "E", {}}, // a part of a code is no code
    };
    for (const Case& test : cases) {
        inquiry.fill(test.field, test.text).press("查詢資料");
        EXPECT_EQ(inquiry.column("待辦單號"), test.found) << test.field.toStdString() << test.text.toStdString();
        // Takes the filter back so that the next case is tested alone; the day box returns to 0
        // instead of blank.
        inquiry.fill(test.field, test.field == "查詢天數" ? "0" : "");
    }
    inquiry.press("結束作業");
}

TEST_P(ToDo, IsClosedFromTheInquiryThroughItsDialog)
{
    item("W1", today, "送貨", 9);
    item("W2", today, "收貨");
    Window inquiry = station.ask("wkregistry");

    inquiry.clickCell(0, "結案");
    // The typed note must be lost on cancelling, and the item must stay open and listed.
    station.window("newwkmsg").fill("處理說明", "改期").press("取消");
    EXPECT_EQ(db.find(wkmsg::tradeno, "W1").value()[wkmsg::keepmemo], "");
    EXPECT_THAT(inquiry.column("待辦單號"), ElementsAre("W1", "W2"));

    inquiry.clickCell(0, "結案");
    Window dialog = station.window("newwkmsg");
    // The number identifies the row that the dialog saves to, so it cannot be edited there.
    EXPECT_FALSE(dialog.isEnabled("待辦單號"));
    dialog.tick("已結案").fill("處理說明", "已送達").press("確定");
    station.expectMessage("處理完成").ok();
    const Row closed = db.find(wkmsg::tradeno, "W1").value();
    EXPECT_EQ(closed[wkmsg::okmark], 1);
    EXPECT_EQ(closed[wkmsg::keepmemo], "已送達");
    // Closing leaves the creation date as it was.
    EXPECT_EQ(closed[wkmsg::tradedate], today);
    EXPECT_THAT(inquiry.column("待辦單號"), ElementsAre("W2"));

    // Deleted meanwhile: nothing is written, and the dialog says so and stays.
    inquiry.clickCell(0, "結案");
    db.remove(wkmsg::table, wkmsg::tradeno == "W2");
    station.window("newwkmsg").press("確定");
    // The save finds no row to change and must not create one, or the deleted item would return.
    station.expectMessage("此資料不在檔內").ok();
    EXPECT_FALSE(db.exists(wkmsg::tradeno, "W2"));
    station.window("newwkmsg").press("取消");
}

TEST_P(ToDo, AnEditBegunBeforeTheDialogClosedTheItemFailsToSave)
{
    item("W1", today, "送貨");
    Window screen = open();
    // The edit starts from the item while it is still open; the save below comes after the other
    // station has changed that row.
    screen.press("修改").fill("待辦主旨", "改期送貨");

    // A second station on the same database plays another user, who closes the item while the edit
    // is still pending.
    Station other(scratch);
    Window inquiry = other.ask("wkregistry");
    inquiry.clickCell(0, "結案");
    other.window("newwkmsg").tick("已結案").press("確定");
    other.expectMessage("處理完成").ok();
    inquiry.press("結束作業");

    // The late save must not overwrite the other user's closing. It fails as a whole: the stored
    // subject stays and the item stays closed, and the screen drops the typed subject, shows the
    // stored one and goes back to browsing.
    screen.key(Qt::Key_F3);
    station.expectMessage("存檔不成功!請檢查及重新輸入!(01111111111)").ok();
    const Row stored = db.find(wkmsg::tradeno, "W1").value();
    EXPECT_EQ(stored[wkmsg::wksub], "送貨");
    EXPECT_EQ(stored[wkmsg::okmark], 1);
    EXPECT_EQ(screen.text("待辦主旨"), "送貨");
    EXPECT_EQ(screen.screen().mode(), Mode::Browse);
}

TEST_P(ToDo, ThePeriodListFollowsTheWrittenDate)
{
    item("W1", QDate(2024, 2, 10), "送貨");
    item("W2", QDate(2024, 3, 1), "收貨", 0, "E12");
    item("W3", QDate(2024, 2, 20), "送貨到府");
    station.settings().set(pos::dateForm, "3"); // day first: 01.03 comes before 10.02 and 20.02
    Window print = station.open("選購精靈", "期間待辦事項明細");
    print.fill("待辦期間 從", "01.02.2024");
    // The order is that of the dates as written, so W2 of 1 March comes first although it is the
    // latest item.
    EXPECT_THAT(print.printed().toStdString(), testing::ContainsRegex("W2[^W]*W1[^W]*W3"));

    // Both filters must hold. W1 has the same handler, but its subject 送貨 does not contain 送貨到, so
    // only W3 is left.
    print.fill("處理人員", "E1").fill("待辦主旨", "送貨到");
    EXPECT_THAT(print.printed().toStdString(),
                testing::AllOf(testing::HasSubstr("W3"), testing::Not(testing::HasSubstr("W1"))));

    // The start is later than all three items, so nothing is listed. Compared as text, 20.02.2024
    // would come after 06.03.2024, yet W3 does not appear.
    print.fill("待辦期間 從", "06.03.2024").press("螢幕預視");
    station.expectMessage("無資料").ok();
}

} // namespace kevra
