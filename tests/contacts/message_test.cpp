/*
 * Drives the phone message screens from entry to print: the entry screen, the inquiry of open
 * messages with its closing dialog, the period list, the single print and the window that leaves a
 * message for a partner. The fixture stores two staff members, a customer and a supplier, whose
 * data the screens fill in by code. Tests either type a message through the screen, which draws a
 * number, or write the row directly and then look at what the screens list, print and store.
 */
#include "driver/station.h"
#include "schema/tables.h"
#include "shell/counters.h"

namespace kevra {

using testing::ElementsAre;

class PhoneMessages : public StationTest {
protected:
    void SetUp() override
    {
        // One staff code is the beginning of the other, so a filter that matched by prefix would
        // show up as an extra row.
        db.save(Row(sales::table, {{sales::salesno, "E1"}, {sales::salesname, "林小華"}}));
        db.save(Row(sales::table, {{sales::salesno, "E12"}, {sales::salesname, "陳大同"}}));
        db.save(Row(ctm::table, {{ctm::ctmno, "C1"},
                                 {ctm::ctmname, "大安工程"},
                                 {ctm::tel1, "02-2700-1234"},
                                 {ctm::addressc, "台北市大安路一段1號"},
                                 {ctm::attention, "王經理"}}));
        db.save(Row(sup::table, {{sup::supno, "S1"}, {sup::supname, "永興機械"}, {sup::tel1, "03-555-0101"}}));
    }

    // Writes the row past the screen, so no number is drawn and no counter moves. The closing mark
    // is not set, which leaves the message open, and the fixed time of 09:00 differs from the
    // station's 10:00, so a test can tell which of them was kept.
    void message(const QString& number, QDate date, const QString& caller, const QString& tel = "",
                 const QString& staff = "E1", int urgency = 0)
    {
        db.save(Row(svevent::table, {{svevent::tradeno, number},
                                     {svevent::tradedate, date},
                                     {svevent::tradetime, "09:00"},
                                     {svevent::ctmname, caller},
                                     {svevent::tel, tel},
                                     {svevent::askmemo, "請回電"},
                                     {svevent::salesno, staff},
                                     {svevent::impmark, urgency}}));
    }

    // The letter is set in all modes, but only the numbers of modes 0 and 3 begin with it.
    void numberBy(const QString& mode)
    {
        station.settings().set(pos::phoneMessageNumbering, mode);
        station.settings().set(pos::phoneMessageLetter, "M");
    }

    /// Types a new message by keyboard alone, dated that day, and answers its stored number.
    QString enter(Window& screen, const QString& date, const QString& text)
    {
        // Alt+A begins a new record and F3 saves it. An empty date leaves the one the screen
        // filled in, and the number is read only after the save, when it is final.
        screen.key(Qt::Key_A, Qt::AltModifier);
        if (!date.isEmpty())
            screen.fill("留言日期", date);
        screen.fill("留        言", text).key(Qt::Key_F3);
        station.expectMessage("存檔完畢!是否繼續").answer(Answer::No);
        return screen.text("留言單號");
    }

    Window open() { return station.open("選購精靈", "留言記錄管理系統"); }

    // Has to agree with the date the station takes for the current one, because tests compare it
    // with dates that the screens fill in themselves.
    const QDate today{2024, 3, 5};
};
ON_BOTH_ENGINES(PhoneMessages);

TEST_P(PhoneMessages, AreNumberedInEachOfTheFourModes)
{
    struct Case {
        QString mode;
        QString years; // "0" counts them from 1912
        QStringList dates;
        QStringList numbers;
    };
    // Mode 0 continues one running count: A00041 gives M00042, with the letter from the settings.
    // Mode 2 is the date and a two-digit count that restarts each day, so 5 March gives 2024030501
    // and then 02. Mode 3 is the letter, two digits each for year and month, and a four-digit
    // count that restarts each month: 31 March is still M24030002, 1 April is M24040001. With
    // years counted from 1912, 2024 is 113, written 0113 in mode 2 and 13 in mode 3.
    const Case cases[] = {
        {"0", "0", {"", ""}, {"M00042", "M00043"}}, // runs on from another start character's count
        {"2", "2", {"20240305", "20240305", "20240306"}, {"2024030501", "2024030502", "2024030601"}},
        {"2", "0", {"20240305"}, {"0113030501"}},
        {"3", "2", {"20240305", "20240331", "20240401"}, {"M24030001", "M24030002", "M24040001"}},
        {"3", "0", {"20240305"}, {"M13030001"}},
    };
    for (const Case& test : cases) {
        station.settings().set(pos::dateForm, test.years);
        // Messages and counters of the previous case must go, or the counts would not start again
        // at 01 and 0001. The empty condition removes all rows.
        db.remove(svevent::table, {});
        db.remove(sveseqno::table, {});
        db.save(counterRecord(db, crseqno::table).set(crseqno::sveventno, "A00041"));
        numberBy(test.mode);
        Window screen = open();
        QStringList numbers;
        for (const QString& date : test.dates)
            numbers << enter(screen, date, "請回電");
        EXPECT_EQ(numbers, test.numbers) << "mode " << test.mode.toStdString();
        screen.press("離開");
    }

    // In mode 1 the number is typed by hand, so a duplicate is possible; it is reported on leaving
    // the box, before anything is saved.
    numberBy("1");
    message("T-1", today, "舊的");
    Window screen = open();
    screen.key(Qt::Key_A, Qt::AltModifier).fill("留言單號", "T-1").key(Qt::Key_Tab);
    station.expectMessage("此編號已存在檔內").ok();
    screen.press("還原");
}

TEST_P(PhoneMessages, TheCallerIsFilledFromItsCodeAtEveryDeparture)
{
    numberBy("0");
    Window screen = open();
    screen.key(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(screen.text("留言日期"), "2024.03.05");
    EXPECT_EQ(screen.text("留言時間"), "10:00:00");
    screen.fill("客戶代號", "C1").key(Qt::Key_Tab);
    EXPECT_EQ(screen.text("名　　稱"), "大安工程");
    // The code itself is not changed here. Stepping into its box and out again is enough to bring
    // back the customer's name and phone over what was typed.
    screen.fill("名　　稱", "別人").fill("電        話", "1").click("客戶代號").key(Qt::Key_Tab);
    EXPECT_EQ(screen.text("名　　稱"), "大安工程");
    EXPECT_EQ(screen.text("電        話"), "02-2700-1234");
    // The last code left wins: the supplier's name replaces the customer's.
    screen.fill("廠商代號", "S1").key(Qt::Key_Tab);
    EXPECT_EQ(screen.text("名　　稱"), "永興機械");
    screen.fill("轉交人員", "E12").key(Qt::Key_Tab);
    // Ticking the closing mark fills in the closing date without a further key.
    screen.tick("已結案");
    EXPECT_EQ(screen.text("結案日期"), "2024.03.05");
    screen.fill("留        言", "報價").key(Qt::Key_F3);
    station.expectMessage("存檔完畢!是否繼續").answer(Answer::No);
    const Row stored = db.find(svevent::tradeno, "M00001").value();
    EXPECT_EQ(stored[svevent::supno], "S1");
    EXPECT_EQ(stored[svevent::clsmark], 1);
    EXPECT_EQ(stored[svevent::clsdate], today);
    EXPECT_EQ(stored[svevent::salesno], "E12");
}

TEST_P(PhoneMessages, TheInquiryListsOpenMessagesByItsFilters)
{
    // M3 shares its name and phone number with M1 and is closed below. It would match several of
    // the filters, so its absence shows that they search open messages only.
    message("M1", today.addDays(-1), "大安工程", "27001234", "E1", 9);
    message("M2", today, "永興機械", "2700-1234", "E12");
    message("M3", today.addDays(-2), "大安工程", "27001234");
    message("M4", today, "無人", "", "");
    db.save(db.find(svevent::tradeno, "M3").value().set(svevent::clsmark, 1));

    Window inquiry = station.ask("registry");
    EXPECT_THAT(inquiry.column("留言單號"), ElementsAre("M1", "M2", "M4"));

    struct Case {
        QString field, text;
        QStringList found;
    };
    // The phone filter looks for a run of characters: "700" is in both 27001234 and 2700-1234, but
    // "012" only in the first. The name filter also takes any part, while the staff filter needs
    // the whole code.
    const Case cases[] = {
        {"電話號碼", "700", {"M1", "M2"}}, {"電話號碼", "012", {"M1"}}, // a hyphen breaks the run
        {"客戶名稱", "安工", {"M1"}},      {"查詢天數", "1", {"M1"}},   // exactly a day old
        {"業務人員", "E12", {"M2"}},       {"業務人員", "E", {}},       // a part of a code is no code
    };
    for (const Case& test : cases) {
        inquiry.fill(test.field, test.text).press("查詢資料");
        EXPECT_EQ(inquiry.column("留言單號"), test.found) << test.field.toStdString() << test.text.toStdString();
        // Each filter is taken back before the next case, so that a case tests its own filter
        // alone. The day box goes back to 0, not to blank.
        inquiry.fill(test.field, test.field == "查詢天數" ? "0" : "");
    }
    inquiry.press("結束作業");
}

TEST_P(PhoneMessages, AreFollowedUpAndClosedThroughTheDialog)
{
    message("M1", today, "大安工程", "", "E1", 9);
    message("M2", today, "永興機械");
    Window inquiry = station.ask("registry");

    inquiry.clickCell(0, "結案");
    // Cancelling must discard the typed reply and leave the message in the list of open ones.
    station.window("newsvevent").fill("回　　覆", "改期").press("取消");
    EXPECT_EQ(db.find(svevent::tradeno, "M1").value()[svevent::wksos], "");
    EXPECT_THAT(inquiry.column("留言單號"), ElementsAre("M1", "M2"));

    inquiry.clickCell(0, "結案");
    Window dialog = station.window("newsvevent");
    // The history is looked up by the name in the box: it opens for the caller's own name and
    // finds nothing once the name is changed to one without messages.
    dialog.press("留言記錄");
    station.window("looksvev1").press("取消");
    dialog.fill("名　　稱", "沒有");
    dialog.press("留言記錄");
    station.expectMessage("無此留言記錄").ok();
    // Leaving the customer code puts the customer's name back over the one just typed, which is
    // why the stored name below is 大安工程.
    dialog.fill("客戶代號", "C1").key(Qt::Key_Tab);
    dialog.tick("已結案").fill("回　　覆", "已回電").press("存檔");
    station.expectMessage("處理完成").ok();
    const Row closed = db.find(svevent::tradeno, "M1").value();
    EXPECT_EQ(closed[svevent::clsmark], 1);
    EXPECT_EQ(closed[svevent::clsdate], today);
    EXPECT_EQ(closed[svevent::wksos], "已回電");
    EXPECT_EQ(closed[svevent::ctmname], "大安工程");
    // The urgency was not touched in the dialog and must survive the save.
    EXPECT_EQ(closed[svevent::impmark], 9);
    // The list follows the save by itself; no new query is pressed.
    EXPECT_THAT(inquiry.column("留言單號"), ElementsAre("M2"));

    // Deleted meanwhile: nothing is written, and the dialog says so and stays.
    inquiry.clickCell(0, "結案");
    db.remove(svevent::table, svevent::tradeno == "M2");
    station.window("newsvevent").press("存檔");
    // Saving may only change an existing row. If it inserted one when none is found, the deleted
    // message would come back.
    station.expectMessage("此資料不在檔內").ok();
    EXPECT_FALSE(db.exists(svevent::tradeno, "M2"));
    station.window("newsvevent").press("取消");
}

TEST_P(PhoneMessages, ThePeriodListKeepsTheChosenState)
{
    message("M1", QDate(2024, 2, 10), "大安工程");
    message("M2", QDate(2024, 3, 1), "大安工程行", "", "E12");
    message("M3", QDate(2024, 2, 20), "大安工程");
    db.save(db.find(svevent::tradeno, "M3").value().set(svevent::clsmark, 1));
    Window print = station.open("選購精靈", "期間留言記錄明細");
    // The period is filled in from the stored messages, running from the earliest date to the
    // latest.
    EXPECT_EQ(print.text("查詢期間 從"), "2024.02.10");
    EXPECT_EQ(print.text("至"), "2024.03.01");
    print.choose("資料型態", "全部");
    // The order is by date, not by number: 10 February, 20 February, 1 March. The pattern lets no
    // other M stand between two numbers, so an extra row would break it.
    EXPECT_THAT(print.printed().toStdString(), testing::ContainsRegex("M1[^M]*M3[^M]*M2"));

    // The stored rows carry no customer code, so the match goes by the name that the code brings
    // in. It has to be the whole name: M2 belongs to 大安工程行 and drops out.
    print.fill("客戶代號", "C1").key(Qt::Key_Tab);
    EXPECT_EQ(print.text("客戶名稱"), "大安工程");
    EXPECT_THAT(print.printed().toStdString(),
                testing::AllOf(testing::HasSubstr("M1"), testing::Not(testing::HasSubstr("M2"))));
    print.choose("資料型態", "結案");
    EXPECT_THAT(print.printed().toStdString(),
                testing::AllOf(testing::HasSubstr("M3"), testing::Not(testing::HasSubstr("M1"))));

    // The filters add up. E12 has only M2, which the customer's name and the closed state already
    // exclude, so the list is empty and a message takes the place of the preview.
    print.fill("轉交人員", "E12").press("螢幕預視");
    station.expectMessage("此期間內沒有資料").ok();

    Window one = station.ask("psvevent", {.arguments = {"M2"}});
    EXPECT_EQ(one.text("留言單號"), "M2");
    EXPECT_THAT(one.printed().toStdString(), testing::HasSubstr("大安工程行"));
}

TEST_P(PhoneMessages, ThePrintsNameTheStaffBesideTheirCodes)
{
    message("M1", QDate(2024, 2, 10), "大安工程", "", "E12");
    db.save(db.find(svevent::tradeno, "M1").value().set(svevent::tsalesno, "E1"));
    // This code has no staff record, so the print has no name to add.
    message("M2", QDate(2024, 2, 11), "大安工程", "", "GONE");
    Window print = station.open("選購精靈", "期間留言記錄明細");
    print.choose("資料型態", "全部");
    const QString listed = print.printed();
    // The tab before and the line break after pin down the whole cell: code and name for E12, the
    // bare code for GONE with nothing trailing.
    EXPECT_TRUE(listed.contains("\tE12 陳大同\n") && listed.contains("\tGONE\n")) << listed.toStdString();
    print.fill("轉交人員", "E12");
    EXPECT_TRUE(print.printed().contains("轉交人員\tE12 陳大同")) << print.printed().toStdString();

    const QString one = station.ask("psvevent", {.arguments = {"M1"}}).printed();
    EXPECT_TRUE(one.contains("轉交人員\tE12 陳大同") && one.contains("建檔人員\tE1 林小華")) << one.toStdString();
}

TEST_P(PhoneMessages, AreLeftForAPartnerOrCompleteItsLoggedCall)
{
    numberBy("0");
    // The arguments are the kind of partner, its code, its name and the number of a logged call.
    // With the last one empty, a new message is stored under a new number.
    Window window = station.ask("addmsg", {.arguments = {"客戶", "C1", "大安工程", ""}});
    window.press("歷史");
    station.expectMessage("無此客戶留言記錄").ok();
    // The text is checked before the staff member: both are missing at first, yet only the text is
    // named. Blanks alone do not count as text.
    const std::pair<QString, QString> refusals[] = {{"   ", "未輸入留言內容"}, {"請回電", "未輸入轉交業務"}};
    for (const auto& [text, refusal] : refusals) {
        window.fill("留        言", text).press("留言");
        station.expectMessage(refusal).ok();
    }
    window.fill("轉交業務", "E1").key(Qt::Key_Tab).press("留言");
    station.expectMessage("留言完成!").ok();
    const Row left = db.find(svevent::tradeno, "M00001").value();
    EXPECT_EQ(left[svevent::ctmno], "C1");
    // Phone and address were not among the arguments; they come from the customer's record.
    EXPECT_EQ(left[svevent::tel], "02-2700-1234");
    EXPECT_EQ(left[svevent::address], "台北市大安路一段1號");
    EXPECT_EQ(left[svevent::tradetime], "10:00");
    EXPECT_EQ(left[svevent::tradedate], today);
    EXPECT_EQ(left[svevent::clsmark], 0);

    // A supplier's, with the name as edited, completing the call logged for it.
    message("M9", today.addDays(-1), "未知", "0355501");
    window = station.ask("addmsg", {.arguments = {"廠商", "S1", "永興機械", "M9"}});
    // The edited name must be stored as typed, even though the phone number is taken from the
    // supplier's record.
    window.fill("名　　稱", "永興機械 陳先生").fill("轉交業務", "E12").fill("留        言", "明天送貨").press("歷史");
    station.expectMessage("無此廠商留言記錄").ok();
    window.press("留言");
    station.expectMessage("留言完成!").ok();
    const Row completed = db.find(svevent::tradeno, "M9").value();
    EXPECT_EQ(completed[svevent::supno], "S1");
    EXPECT_EQ(completed[svevent::ctmno], "");
    EXPECT_EQ(completed[svevent::ctmname], "永興機械 陳先生");
    EXPECT_EQ(completed[svevent::tel], "03-555-0101");
    EXPECT_EQ(completed[svevent::askmemo], "明天送貨");
    // The call keeps the date and time at which it was logged; completing it does not move it to
    // today at 10:00.
    EXPECT_EQ(completed[svevent::tradedate], today.addDays(-1));
    EXPECT_EQ(completed[svevent::tradetime], "09:00");
    // Completing a logged call uses its own number and draws no new one.
    EXPECT_FALSE(db.exists(svevent::tradeno, "M00002"));

    // The logged call went meanwhile: the text stays for another try.
    window = station.ask("addmsg", {.arguments = {"廠商", "S1", "永興機械", "M10"}});
    window.fill("轉交業務", "E12").fill("留        言", "明天送貨").press("留言");
    station.expectMessage("存檔不成功!請重存!").ok();
    EXPECT_EQ(window.text("留        言"), "明天送貨");
    // Mode 1 expects a number typed by hand, so this window refuses to save until a running number
    // is set.
    numberBy("1");
    window.press("留言");
    station.expectMessage("留言單號要設定為流水號").ok();
    window.press("離開");
}

} // namespace kevra
