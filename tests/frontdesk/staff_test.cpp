/*
 * Drives the staff clock, the attendance report, the login keypad and the shift table through
 * their windows, then checks both the messages shown and the rows stored. One row of tsclasslog
 * holds a whole work period: clocking in creates it, clocking out closes it, and overtime is added
 * to that same row afterwards. The tests set the station's clock by hand, so hours and dates are
 * exact, also across midnight. The shift keypad answers with a staff number and a shift.
 */
#include "driver/station.h"
#include "framework/touch/staff_keypad.h"
#include "frontdesk/reports/frontdesk_reports.h"
#include "frontdesk/rules/staff_clock.h"
#include "platform/secrets.h"

namespace kevra {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(StaffHours, AreWholeForWorkAndTenthsForOvertime)
{
    const QDateTime start({2024, 3, 4}, {22, 10});
    // Work hours drop the started hour, so 8:59 counts as 8 and 0:59 as 0. Overtime is rounded to
    // a tenth instead: 80 minutes are 1.33 and give 1.3, 100 minutes are 1.67 and give 1.7. The
    // shift begins at 22:10, so the first case also runs past midnight.
    EXPECT_EQ(workedHours(start, start.addSecs(8 * 3600 + 59 * 60)), 8);
    EXPECT_EQ(workedHours(start, start.addSecs(59 * 60)), 0);
    EXPECT_EQ(overtimeHours(start, start.addSecs(80 * 60)), Decimal::scaled(13, 1));
    EXPECT_EQ(overtimeHours(start, start.addSecs(100 * 60)), Decimal::scaled(17, 1));
    EXPECT_EQ(overtimeHours(start, start.addSecs(3 * 60)), Decimal::scaled(1, 1)); // 0.05 goes up
}

class StaffClockTest : public StationTest {
protected:
    void SetUp() override
    {
        // Links the login AMY to staff number E07. The clock's rows are kept under the staff
        // number, and the greeting takes the name from the sales table.
        db.save(Row(usermark::table,
                    {{usermark::logno, "AMY"}, {usermark::logid, hashPassword("1")}, {usermark::salesno, "E07"}}));
        db.save(Row(sales::table, {{sales::salesno, "E07"}, {sales::salesname, "王小美"}}));
    }
    void at(QDate day, QTime time)
    {
        // Day and time are captured by value because the station goes on calling this after at()
        // has returned. The time stands still until the next call.
        station.context().clock = [day, time] { return QDateTime(day, time); };
    }
    /// Presses the button and proves Amy on the keypad, by keys alone.
    Window& punchAs(Window& clock, const QString& button, const QString& password = "1")
    {
        // The button opens the login window, and Return in the password field confirms it. The
        // message that follows is left open, so the caller has to expect it. The password can be
        // replaced to try a refused login.
        clock.press(button);
        station.window("chklogin2").type("人員帳號", "AMY").fill("人員密碼", password).key(Qt::Key_Return);
        return clock;
    }
    Rows periods() { return db.rows(from(tsclasslog::table)); }
};
ON_BOTH_ENGINES(StaffClockTest);

TEST_P(StaffClockTest, ClockInBeforeAndOutAfterMidnightWithOvertime)
{
    station.context().tillShift = "A";
    at({2024, 3, 4}, {16, 1});
    Window clock = station.ask("punch");
    punchAs(clock, "上班打卡");
    station.expectMessage("王小美 您好\n\n上班登入OK!\n\n2024.03.04  16:01").ok();
    EXPECT_THAT(clock.column("狀態"), ElementsAre("上班"));
    punchAs(clock, "上班打卡");
    station.expectMessage("目前已上班").ok();
    // A refused second clock-in leaves the till's shift as it was.
    EXPECT_EQ(station.context().tillShift, "A");

    // The order of the next punches matters: overtime cannot end before it has begun, and it
    // cannot begin while the work period is open. Only after clocking out is it accepted.
    at({2024, 3, 5}, {1, 0});
    punchAs(clock, "加班結束");
    station.expectMessage("未開始加班").ok();
    EXPECT_EQ(station.context().tillShift, ""); // blanked even by a refused end
    punchAs(clock, "加班開始");
    station.expectMessage("目前未下班").ok();
    punchAs(clock, "下班打卡").shot("punch");
    station.expectMessage("下班登出OK!\n\n2024.03.05  01:00").ok();
    EXPECT_THAT(clock.column("狀態"), ElementsAre());

    punchAs(clock, "加班開始");
    station.expectMessage("加班開始OK!").ok();
    punchAs(clock, "加班開始");
    station.expectMessage("目前加班中").ok();
    at({2024, 3, 5}, {2, 20});
    punchAs(clock, "加班結束");
    station.expectMessage("加班結束OK!").ok();

    const Rows rows = periods();
    // Two clock-ins and two overtime starts were refused or repeated along the way, yet one row
    // holds it all. It has three dates: the start on the 4th, the clock-out on the 5th and the
    // overtime, also on the 5th. Overtime from 01:00 to 02:20 is 80 minutes, stored as 1.3.
    ASSERT_EQ(rows.size(), 1u);
    const Row& period = rows[0];
    EXPECT_EQ(period[tsclasslog::datadate], QDate(2024, 3, 4));
    EXPECT_EQ(period[tsclasslog::mtime], "16:01");
    EXPECT_EQ(period[tsclasslog::mltime], "01:00");
    EXPECT_EQ(period[tsclasslog::datadate2], QDate(2024, 3, 5));
    EXPECT_EQ(period[tsclasslog::mhour], 8); // 8 hours 59 minutes
    EXPECT_EQ(period[tsclasslog::ovmtime], "01:00");
    EXPECT_EQ(period[tsclasslog::ovmltime], "02:20");
    EXPECT_EQ(period[tsclasslog::ovmhour], Decimal::scaled(13, 1));
    EXPECT_EQ(period[tsclasslog::datadate3], QDate(2024, 3, 5));
    clock.press("離　　開");
}

TEST_P(StaffClockTest, AClockOutClosesOnlyThePeriodItFound)
{
    at({2024, 3, 5}, {9, 0});
    Window clock = station.ask("punch");
    punchAs(clock, "上班打卡");
    station.expectMessage("上班登入OK!").ok();
    // A second clock-in in the same minute from another till, as the table may hold it.
    db.save(
        Row(tsclasslog::table,
            {{tsclasslog::salesno, "E07"}, {tsclasslog::datadate, QDate(2024, 3, 5)}, {tsclasslog::mtime, "09:00"}}));
    at({2024, 3, 5}, {12, 30});
    punchAs(clock, "下班打卡");
    station.expectMessage("下班登出OK!").ok();
    QStringList closed;
    for (const Row& row : periods())
        closed << row[tsclasslog::mltime] + "/" + row[tsclasslog::mhour].toString();
    EXPECT_THAT(closed, ElementsAre("12:30/3", "/0"));

    punchAs(clock, "下班打卡", "2");
    // A wrong password leaves the login window open, so it has to be cancelled, and that brings up
    // a message of its own.
    station.expectMessage("無法通過驗證").ok();
    station.window("chklogin2").press("取消");
    station.expectMessage("請輸入正確的資訊,否則無法下班").ok();
    // One period of the 5th is still open, but two days later it no longer counts as being at
    // work, neither for clocking out nor for ending overtime.
    at({2024, 3, 7}, {9, 0});
    punchAs(clock, "下班打卡");
    station.expectMessage("尚未上班").ok();
    punchAs(clock, "加班結束");
    station.expectMessage("尚未上班").ok();
}

TEST_P(StaffClockTest, TheAttendanceReportShowsTheHoursOfTheRange)
{
    db.save(Row(tsclasslog::table, {{tsclasslog::salesno, "E07"},
                                    {tsclasslog::datadate, QDate(2024, 3, 4)},
                                    {tsclasslog::mtime, "16:01"},
                                    {tsclasslog::mltime, "01:00"},
                                    {tsclasslog::datadate2, QDate(2024, 3, 5)},
                                    {tsclasslog::mhour, 8},
                                    {tsclasslog::ovmtime, "01:00"},
                                    {tsclasslog::ovmltime, "02:40"},
                                    {tsclasslog::ovmhour, Decimal::scaled(17, 1)}}));
    db.save(
        Row(tsclasslog::table,
            {{tsclasslog::salesno, "E08"}, {tsclasslog::datadate, QDate(2024, 3, 5)}, {tsclasslog::mtime, "09:00"}}));
    db.save(
        Row(tsclasslog::table,
            {{tsclasslog::salesno, "E07"}, {tsclasslog::datadate, QDate(2024, 3, 6)}, {tsclasslog::mtime, "09:00"}}));
    Window report = station.open("選購精靈", "人員出勤明細報表");
    // The range ends on the 5th without being typed, so the period of the 6th stays out. That
    // leaves two rows, and one after narrowing to E07.
    EXPECT_EQ(report.text("至"), "2024.03.05");
    const QString printed = report.printed();
    EXPECT_THAT(printed.toStdString(), HasSubstr("王小美"));
    EXPECT_THAT(printed.toStdString(), HasSubstr("1.7"));
    EXPECT_EQ(attendanceListing(station.context(), report.screen().record()).rows.size(), 2u);
    report.type("員工代號", "E07");
    EXPECT_EQ(report.text("員工名稱"), "王小美");
    EXPECT_EQ(attendanceListing(station.context(), report.screen().record()).rows.size(), 1u);
    report.preview();
    // Moves the start past the end of the range, from the 6th to the 5th, so nothing can match and
    // a message appears in place of an empty report.
    report.type("出勤日期 從", "2024.03.06");
    report.press("prvbtn");
    station.expectMessage("查無資料").ok();
}

TEST_P(StaffClockTest, EnterInAKeypadGoesFieldByFieldAndConfirmsFromTheLast)
{
    Window keypad = station.ask("class2");
    keypad.keys("AMY\n");
    EXPECT_EQ(station.message(), "");
    EXPECT_EQ(keypad.focused(), "人員密碼");
    keypad.keys("1\n");
    EXPECT_EQ(keypad.focused(), "班別");
    keypad.keys("N\n");
    EXPECT_FALSE(keypad.isOpen());
    // The answer carries the staff number behind the login, not the typed name AMY. It is trimmed
    // because the key may come back padded with blanks.
    EXPECT_EQ(station.answered().value().key.trimmed(), "E07");
    EXPECT_EQ(station.answered().value().row.value(StaffKeypad::Shift).text(), "N");
}

TEST_P(StaffClockTest, ShiftsAreKeptInTheirTableAndPickedOnTheShiftKeypad)
{
    Window shifts = station.open("選購精靈", "班別基本資料建立");
    // Enter walks through code, name, start and end, then on to the next row. The third row has a
    // name but an empty code and is not kept; the other two come back sorted by code, M before N,
    // although N was typed first.
    shifts.press("修改")
        .keys("N\n晚班\n18:00\n23:00\nM\n早班\n06:00\n14:00\n\n無代號\n")
        .shot("possch")
        .key(Qt::Key_F3);
    station.expectMessage("存檔完畢!").ok();
    EXPECT_THAT(shifts.column("班別代號"), ElementsAre("M", "N"));

    Window keypad = station.ask("class2");
    keypad.type("人員帳號", "AMY").type("人員密碼", "1").press("班別");
    // Rows count from 0, so row 1 of M, N is N.
    station.window("seekpossch").shot("seekpossch").clickCell(1, "班別代號");
    EXPECT_EQ(keypad.text("班別"), "N");
    keypad.press("確定");
    EXPECT_EQ(station.answered().value().row.value(StaffKeypad::Shift).text(), "N");
}

/// The touch keys' 最後 and 最前 reach the last and the first of more shifts than the list fetches at first.
TEST_P(StaffClockTest, TheShiftListsTouchKeysReachItsLastAndFirstShift)
{
    Rows shifts;
    // Three padded digits make the codes sort in number order, from S000 to S249, so the first and
    // the last shift are known.
    for (int number = 0; number < 250; ++number)
        shifts.push_back(Row(possch::table, {{possch::schno, QString("S%1").arg(number, 3, 10, QChar('0'))}}));
    db.insert(shifts);
    for (const auto& [keys, shift] :
         {std::pair{QStringList{"最後"}, "S249"}, {QStringList{"下頁", "最後", "最前"}, "S000"}}) {
        Window list = station.ask("seekpossch");
        for (const QString& key : keys)
            list.press(key);
        // The list must reach the far end by fetching that part, not by loading all 250 shifts: it
        // may hold 100 lines at most. Confirming without a click then shows which shift the keys
        // left selected.
        EXPECT_LE(list.lineCount(), 100) << keys.join(", ").toStdString();
        list.press("確定");
        EXPECT_EQ(station.answered().value().key.trimmed(), shift) << keys.join(", ").toStdString();
    }
}

} // namespace kevra
