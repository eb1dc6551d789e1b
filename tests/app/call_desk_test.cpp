/*
 * Drives the start desk "funre" through incoming calls and checks its call panel, the pop-up of
 * each line, the log table and the shared call flags. The caller ID mode picks the source: the
 * tests feed modes "1" and "3" through a telephony host in a shared folder, and mode "2" through
 * one file per line under callerid. The usual course is to set options, start the desk with its
 * timer stopped, and send the timer's signal by hand until the expected state appears. In mode "2"
 * the callerid folder has to exist before the desk starts, or polling does not begin.
 */
#include "app/start_up.h"
#include "driver/station.h"
#include "partners/rules/calls.h"
#include "schema/tables.h"
#include "shell/numbering.h"
#include "support/files.h"
#include "support/telephony_host.h"

#include <QDeadlineTimer>
#include <QThread>

namespace kevra {

/// The start desk taking calls from a scripted telephony host and from the stand-in caller box.
class CallDesk : public StationTest {
protected:
    CallDesk()
    {
        // C2 and the supplier V1 hold the same digits in different punctuation, so a ring from
        // 0227001234 fits both, and the tests expect the customer's name.
        db.save(Row(ctm::table, {{ctm::ctmno, "C2"},
                                 {ctm::ctmname, "永豐營造"},
                                 {ctm::tel1, "02-2700-1234"},
                                 {ctm::fax1, "02-2700-1235"},
                                 {ctm::attention, "陳美玲"},
                                 {ctm::addressc, "台北市信義路四段 100 號"}}));
        db.save(Row(ctm::table, {{ctm::ctmno, "C1"}, {ctm::ctmname, "大安工程"}, {ctm::tellist, "0911-222-333,"}}));
        db.save(Row(sup::table, {{sup::supno, "V1"}, {sup::supname, "大同機電"}, {sup::tel1, "(02)2700-1234"}}));
        db.save(Row(sup::table, {{sup::supno, "V2"}, {sup::supname, "南興五金"}, {sup::mobtel, "0955-666-777"}}));
        station.settings().set(pos::telephonyFolder, m_share.path() + "/");
        station.settings().set(pos::phoneMessageNumbering, "0");
        station.context().user.extension = "101";
    }

    void startDesk(const QString& mode)
    {
        // Stored before startUp, since the mode decides what the desk checks and polls as it
        // opens.
        station.settings().set(pos::callerIdMode, mode);
        act([this] { startUp(station.mainWindow()); });
        // Stopped so that ticks come from the test alone and the state can be checked between two
        // of them. The signal can still be sent through a stopped timer.
        if (QTimer* timer = this->timer())
            timer->stop();
    }
    QTimer* timer() { return station.window("funre").screen().findChild<QTimer*>("Timer1"); }
    /// Ticks as the timer would until the desk shows it, the files being read off the window's thread, which a
    /// loaded machine may run late.
    void tickUntil(const std::function<bool()>& done)
    {
        // The condition is asked before each tick, so one that already holds costs no tick. The 10
        // ms pause gives the reading thread time, and after 60 seconds the loop gives up and the
        // assertion fails.
        for (const QDeadlineTimer patience(60'000); !done() && !patience.hasExpired();) {
            act([this] { QMetaObject::invokeMethod(timer(), "timeout"); });
            if (!done())
                QThread::msleep(10);
        }
        ASSERT_TRUE(done());
    }
    // For checks that nothing happens, where there is no condition to wait for: the pauses give an
    // unwanted change the time to show.
    void ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick) {
            act([this] { QMetaObject::invokeMethod(timer(), "timeout"); });
            QThread::msleep(10);
        }
    }
    // Gives an empty text while the panel is hidden, so an empty callNumber means that no call is
    // on show.
    QString panel(const char* label)
    {
        const auto* panel = station.window("funre").screen().findChild<QWidget*>("callPanel");
        return panel->isVisible() ? panel->findChild<QLabel*>(label)->text() : QString();
    }
    CallFlags& calls() { return station.mainWindow().workspace().shared<CallFlags>(); }
    // Opening for writing cuts the file to nothing first, so a new ring replaces what the line
    // held. It also makes the folder, so a ring before startDesk meets what mode "2" needs.
    void ringBox(int line, const QByteArray& number)
    {
        QDir(station.context().home.path("")).mkpath("callerid");
        QFile file(station.context().home.path(QString("callerid/line%1").arg(line)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(number);
    }
    // The whole log, completed rows included, in the order of their numbers. Its size therefore
    // also shows whether taking a message added a row.
    Rows missedCalls() { return db.rows(from(svevent::table).orderBy({svevent::tradeno})); }

    QTemporaryDir m_share;
    const QDateTime nine{{2024, 3, 5}, {9, 0}};
};
ON_BOTH_ENGINES(CallDesk);

TEST_P(CallDesk, ShowsTheHostsCallsOfItsExtensionUntilTheyEndAndOpensThemOnAClick)
{
    TelephonyHost host(m_share.path());
    startDesk("1");
    // Both calls stand at the host together, this one from 08:59 and the next from 09:00; the desk
    // is to settle on the later.
    host.ring("0911222333", "2", nine.addSecs(-60));
    host.ring("27001234", "10", nine);
    tickUntil([&] { return panel("callNumber") == "27001234"; });
    // A customer before a supplier with the same number, and the smaller code of two customers.
    EXPECT_EQ(panel("callName"), "永豐營造");
    EXPECT_FALSE(station.isOpen("ctm"));
    station.window("funre").shot("funre_call");

    station.window("funre").press("接聽電話");
    Window customer = station.window("ctm");
    EXPECT_EQ(customer.text("客戶代號"), "C2");
    EXPECT_TRUE(calls().telstatus);
    host.hangUp("27001234");
    ticks(3);
    EXPECT_EQ(panel("callNumber"), "27001234") << "an open partner screen holds the poll";
    customer.press("離開");
    tickUntil([&] { return panel("callNumber").isEmpty(); });

    host.ring("0800-123", "101", nine);
    tickUntil([&] { return panel("callNumber") == "0800-123"; });
    EXPECT_EQ(panel("callName"), "未知來電");
}

TEST_P(CallDesk, OpensThePartnerAtOnceOnlyWhereTheUserMayAndAClickIsToldOff)
{
    TelephonyHost host(m_share.path());
    station.settings().set(pos::answersCalls, "1");
    startDesk("3");
    // The first mark is 0, and with it the user may not open the customer: neither through the
    // arriving call, although answersCalls is on, nor through the click below.
    station.grant({3, 4}, "0111111111");
    host.ring("0227001234", "101", nine);
    tickUntil([&] { return panel("callName") == "永豐營造"; });
    ticks(2);
    EXPECT_FALSE(station.isOpen("ctm"));

    // Set by hand, so that the refused click can be seen to clear the line's flag as well as
    // telstatus.
    calls().callids[0] = true;
    station.window("funre").press("接聽電話");
    station.expectMessage("使用權限不足,不可使用此功能").ok();
    EXPECT_FALSE(calls().telstatus || calls().callids[0]);
    EXPECT_EQ(panel("callNumber"), "0227001234");
}

TEST_P(CallDesk, LogsBoxCallsAtOnceInAPopUpPerLineAndHandsAnsweredOnesOn)
{
    station.settings().set(pos::outsideLines, "3");
    // The control byte after the digits must not reach the log: the row's tel is compared with the
    // bare number below.
    ringBox(1, "0227001234\x1a");
    ringBox(3, "0999888777");
    ringBox(4, "0955666777");
    startDesk("2");
    tickUntil([&] { return station.isOpen("opentel1") && station.isOpen("opentel3"); });
    EXPECT_FALSE(station.isOpen("opentel4")) << "the box has three lines";
    Window first = station.window("opentel1").shot("opentel1");
    const QRect desk(station.window("funre").screen().mapToGlobal(QPoint()), station.window("funre").screen().size());
    EXPECT_EQ(first.screen().frameGeometry().topLeft(), desk.topLeft());
    EXPECT_EQ(station.window("opentel3").screen().frameGeometry().bottomLeft(), desk.bottomLeft());
    EXPECT_EQ(first.text("來電名稱"), "永豐營造");
    EXPECT_EQ(station.window("opentel3").text("來電類別"), "未知來電");
    // The desk empties the file once it has read it; otherwise the next tick would take the same
    // ring for a new call.
    EXPECT_EQ(readFile(station.context().home.path("callerid/line1")), "");

    const Rows logged = missedCalls();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0][svevent::askmemo], "未接來電");
    EXPECT_EQ(logged[0][svevent::ctmno], "C2");
    EXPECT_EQ(logged[0][svevent::fax], "02-2700-1235");
    EXPECT_EQ(logged[0][svevent::tel], "0227001234");
    EXPECT_EQ(logged[0][svevent::tradetime], "10:00");
    EXPECT_EQ(logged[1][svevent::ctmno], "");
    EXPECT_EQ(logged[1][svevent::tel], "0999888777");

    station.window("opentel3").press("接聽電話3");
    EXPECT_TRUE(calls().callids[2]);
    EXPECT_FALSE(calls().callids[0]);
    ringBox(3, "0999888777");
    ticks(3);
    EXPECT_FALSE(station.isOpen("opentel3")) << "a busy line is not read";

    Window unknown = station.window("tunknow");
    EXPECT_FALSE(unknown.screen().isModal());
    EXPECT_EQ(unknown.text("來電號碼"), "0999888777");
    db.save(Row(sales::table, {{sales::salesno, "E1"}, {sales::salesname, "林小華"}}));
    unknown.type("名　　稱", "路過的王先生").type("轉交業務", "E1").type("留        言", "請回電").press("留言");
    station.expectMessage("留言完成!").ok();
    EXPECT_FALSE(calls().callids[2] || calls().telstatus);
    // The message goes into the row that was logged when the line rang, found by its number, and
    // not into a new one.
    const Row completed = *db.find(svevent::tradeno, logged[1][svevent::tradeno]);
    EXPECT_EQ(completed[svevent::askmemo], "請回電");
    EXPECT_EQ(completed[svevent::ctmname], "路過的王先生");
    EXPECT_EQ(missedCalls().size(), 2u);

    first.press("L1");
    EXPECT_FALSE(station.isOpen("opentel1"));
    EXPECT_EQ(db.find(svevent::tradeno, logged[0][svevent::tradeno])->value(svevent::askmemo).text(), "未接來電");
}

TEST_P(CallDesk, PopsUpInFrontOfAModalScreenAndStaysAnswerable)
{
    // No ring has been written yet, so the folder must be made here for the desk to start polling.
    QDir().mkpath(station.context().home.path("callerid"));
    startDesk("2");
    station.registry().add("modalwork", Prompt{"別的工作", slabel("...")});
    Window work = station.ask("modalwork");
    ringBox(1, "0911222333");
    tickUntil([&] { return station.isOpen("opentel1"); });
    Window popUp = station.window("opentel1");
    popUp.press("L1");
    EXPECT_FALSE(station.isOpen("opentel1"));
    EXPECT_TRUE(work.isOpen());

    // Each pop-up closes by its own hold timer, and its call stays logged as missed.
    station.settings().set(pos::callWindowSeconds, "15");
    ringBox(1, "0911222333");
    ringBox(2, "0227001234");
    station.settings().set(pos::outsideLines, "2");
    tickUntil([&] { return station.isOpen("opentel1") && station.isOpen("opentel2"); });
    // The pop-up's timer has the same name as the desk's, so it is searched for under the pop-up's
    // own screen. The setting of 15 seconds becomes an interval of 15,000 ms.
    QTimer* hold = station.window("opentel2").screen().findChild<QTimer*>("Timer1");
    EXPECT_EQ(hold->interval(), 15'000);
    act([&] { QMetaObject::invokeMethod(hold, "timeout"); });
    EXPECT_FALSE(station.isOpen("opentel2"));
    EXPECT_TRUE(station.isOpen("opentel1"));
    // One row from the first ring and two from the later pair; closing a pop-up, by button or by
    // timer, removes none.
    EXPECT_EQ(missedCalls().size(), 3u);
    station.window("opentel1").press("L1");
    work.press("取消");
}

TEST_P(CallDesk, ShowsACallWhoseDayOfNumbersIsUsedUpAndSaysSoOnceADay)
{
    station.settings().set(pos::phoneMessageNumbering, "2");
    const Numbering numbering = phoneMessageNumbering(station.settings());
    // Takes and saves 99 numbers on one day, which leaves none for the calls that follow.
    for (int number = 0; number < 99; ++number)
        db.save(Row(svevent::table, {{svevent::tradeno, numbering.take(station.context(), nine.date())}}));
    QDir().mkpath(station.context().home.path("callerid"));
    startDesk("2");
    ringBox(1, "0911222333");
    tickUntil([&] { return !station.message().isEmpty(); });
    station.expectMessage("").ok();
    EXPECT_TRUE(station.isOpen("opentel1"));
    station.window("opentel1").press("L1");

    ringBox(1, "0911222333");
    tickUntil([&] { return station.isOpen("opentel1"); });
    EXPECT_EQ(station.message(), "");
    // Both calls were shown but neither could be logged, so the table still holds just the 99 rows
    // saved above.
    EXPECT_EQ(missedCalls().size(), 99u);
    station.window("opentel1").press("L1");
}

TEST_P(CallDesk, StaysResponsiveWithoutItsBoxOrWithATableItCannotRead)
{
    station.settings().set(pos::callerIdMode, "2");
    // Started without startDesk, which would stop the timer itself and make the check for an
    // inactive timer prove nothing.
    act([this] { startUp(station.mainWindow()); });
    station.expectMessage("來電顯示設備未正確連接,無法啟動來電精靈功能").ok();
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(readFile(station.context().trace.file()).count(station.context().home.path("callerid").toUtf8()), 1);
    station.window("funre").press("結束");

    QFile broken(m_share.filePath("fstatus.dbf"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a table");
    broken.close();
    // A second station on the same database, with settings of its own to fill. The fixture's
    // timer() looks into the first station, so this desk's timer is fetched directly.
    Station other(scratch);
    other.settings().set(pos::telephonyFolder, m_share.path() + "/");
    other.settings().set(pos::callerIdMode, "1");
    act([&] { startUp(other.mainWindow()); });
    QTimer* poll = other.window("funre").screen().findChild<QTimer*>("Timer1");
    poll->stop();
    for (int tick = 0; tick < 20; ++tick) {
        act([&] { QMetaObject::invokeMethod(poll, "timeout"); });
        QThread::msleep(10);
    }
    // Twenty ticks over the unreadable table leave a single trace entry and no message, so a
    // failing poll does not repeat itself.
    EXPECT_EQ(readFile(other.context().trace.file()).count("Timer1"), 1);
    EXPECT_EQ(other.message(), "");
}

/// A pop-up stands at the corner of the desk that its line takes, and stays there, as large as it opened, whatever
/// becomes of the program's window: it is no dialog over that window, to be refitted and centred in its room.
TEST_P(CallDesk, APopUpKeepsItsPlaceAndSizeAsTheProgramsWindowChanges)
{
    station.settings().set(pos::outsideLines, "4");
    ringBox(1, "0227001234");
    ringBox(4, "0955666777");
    startDesk("2");
    tickUntil([&] { return station.isOpen("opentel1") && station.isOpen("opentel4"); });
    const Screen* pops[] = {&station.window("opentel1").screen(), &station.window("opentel4").screen()};
    const QRect opened[] = {pops[0]->frameGeometry(), pops[1]->frameGeometry()};
    // Two pop-ups stacked in one place would pass the comparisons below, so their corners must
    // differ from the start.
    ASSERT_NE(opened[0].topLeft(), opened[1].topLeft());
    for (const QSize program : {QSize(1024, 700), QSize(1366, 768)}) {
        station.resizeProgram(program);
        for (int line = 0; line < 2; ++line)
            EXPECT_EQ(shownPlace(pops[line]->frameGeometry()).toStdString(), shownPlace(opened[line]).toStdString())
                << "line " << (line ? 4 : 1) << " with the program's window at " << shownSize(program).toStdString();
    }
    station.window("opentel1").press("L1");
    station.window("opentel4").press("L4");
}

} // namespace kevra
