/*
 * Works the maintenance screens as a user would: a test opens a window from the menu or by name,
 * fills boxes by their labels, presses buttons and answers the messages in the order they come. It
 * then looks at the database, the files or the main window to see what really happened. A main
 * window that is hidden counts as the program having ended, which tells jobs that need a new start
 * from those that go on. The disk tests mount a small file system and are skipped where that is
 * not allowed.
 */
#include "driver/station.h"
#include "installation.h"
#include "maintenance/rules/backup.h"
#include "maintenance/screens/maintenance_panel.h"
#include "maintenance/screens/table_repair.h"
#include "platform/whole_file.h"
#include "support/books.h"
#include "support/small_disk.h"

namespace kevra {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class DataScreens : public StationTest {
protected:
    // One customer is saved, so a later count of 1 shows that the data survived or came back, and
    // 0 that it is gone.
    void SetUp() override
    {
        station.settings().save();
        db.save(Row(ctm::table, {{ctm::ctmno, "C1"}}));
    }

    int customers() { return db.count(from(ctm::table)); }
    bool hasEnded() { return station.mainWindow().isHidden(); }
    /// Answers the title of the message that it ends with, which tells information from a stop.
    QString runJob(Window& screen, const QString& message)
    {
        screen.press("確定");
        // The question about other users comes before the folder is examined, so even a blank
        // folder name gets this far.
        station.expectMessage("請確定其他人員已離開系統").answer(Answer::Yes);
        Message told = station.expectMessage(message);
        // The title is read while the message is still open, before ok() dismisses it.
        const QString title = told.title();
        told.ok();
        return title;
    }

    const ProgramFolder& home = station.context().home;
};
ON_BOTH_ENGINES(DataScreens);

TEST_P(DataScreens, BackupAndRestoreFromTheMenu)
{
    Window backup = station.open("系統維護", "資料備份處理");
    backup.shot("pbackup").press("確定");
    station.expectMessage("請確定其他人員已離開系統").answer(Answer::Yes);
    // Compares the whole text, since expectMessage() would not show whether a request to start
    // again had been added.
    EXPECT_EQ(station.message(), "資料庫備份完成") << "the program goes on, so nobody is told to start it again";
    station.expectMessage("資料庫備份完成").ok();
    runJob(backup.type("資料存放目錄", ""), "目錄不可為空白");
    runJob(backup.type("資料存放目錄", "nowhere"), "資料庫存放目錄不存在");
    // Written in capitals and with a backslash, the name must still be recognised as the live data
    // folder.
    runJob(backup.type("資料存放目錄", "DATA\\"), "同一個目錄");
    // A folder that has the name of the backup file stands in its way, so the file cannot be put
    // in place.
    home.createFolder("upd/kevra.db");
    runJob(backup.type("資料存放目錄", "upd"), "資料被暫用");
    backup.press("取消");

    // Removes the customer after the backup, so that only a successful restore can bring the count
    // back to 1.
    db.remove(ctm::table, {});
    Window restore = station.open("系統維護", "資料還原處理");
    {
        // The second station is in only for this block. Leaving it closes that context, and the
        // same restore window then succeeds.
        Context other(scratch.folder());
        other.openData();
        runJob(restore, "資料被暫用，請確定其他人都退出系統");
        EXPECT_EQ(customers(), 0);
    }
    EXPECT_FALSE(hasEnded());
    EXPECT_EQ(runJob(restore, "資料庫還原成功，請重新進入系統"), "訊息視窗");
    EXPECT_EQ(customers(), 1);
    // A restore ends the program, while the backup above left it running.
    EXPECT_TRUE(hasEnded());
}

TEST_P(DataScreens, BackupAndRestoreOfferTheDataTheyWorkWith)
{
    // SQLite data is shown as a folder with a closing separator, server data by the address of the
    // server.
    const QString data = GetParam() == Engine::Postgres ? "資料庫伺服器 " + scratch.location().address
                                                        : QDir::toNativeSeparators(home.path("data") + u'/');
    for (const auto& [bar, shot, box] :
         {std::tuple{"資料備份處理", "pbackup", "資料庫來源"}, std::tuple{"資料還原處理", "preduce", "資料還原目錄"}}) {
        Window screen = station.open("系統維護", bar);
        EXPECT_EQ(screen.shot(shot).text(box), data) << bar;
        screen.press("取消");
    }
}

// Fills up the target of a backup and then of a restore, and checks what the user is told and what
// is left.
TEST_P(DataScreens, ABackupOrRestoreOnAFullDiskNamesTheFileThatWasNotWritten)
{
    const SmallDisk disk(home.createFolder("full"), 16);
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a small file system";
    // Like runJob(), but answers the full text of the message, because the file name stands there
    // and not in the title.
    const auto told = [&](Window& screen, const QString& message) {
        screen.press("確定");
        station.expectMessage("請確定其他人員已離開系統").answer(Answer::Yes);
        Message failure = station.expectMessage(message);
        const std::string text = failure.text().toStdString();
        failure.ok();
        return text;
    };
    const std::string file = QDir::toNativeSeparators(home.path("full/kevra.db")).toStdString();
    // The file is written under a temporary name ending in .part, but the message must give the
    // name the user knows.
    const auto namesTheFile = AllOf(HasSubstr("磁碟空間不足,檔案 " + file + " 未寫入"), Not(HasSubstr(".part")));

    Window backup = station.open("系統維護", "資料備份處理");
    EXPECT_THAT(told(backup.type("資料存放目錄", "full"), "磁碟空間不足,資料庫備份未完成"), namesTheFile);
    backup.press("取消");
    EXPECT_THAT(QDir(home.path("full")).entryList(QDir::Files), ElementsAre());

    // The server's data is no file of ours.
    if (GetParam() == Engine::Sqlite) {
        // The backup is made directly through the rule, so the restore has a good source and only
        // its target on the full disk can fail.
        backUp(station.context(), home.path("data"), home.createFolder("bak"), [](int, int) {});
        Window restore = station.open("系統維護", "資料還原處理");
        EXPECT_THAT(told(restore.type("資料還原目錄", "full"), "磁碟空間不足,資料庫還原未完成"), namesTheFile);
        restore.press("取消");
        EXPECT_EQ(customers(), 1);
    }
}

TEST_P(DataScreens, AWeekdayBackupOnAFullDiskNamesTheFileThatDidNotFit)
{
    const SmallDisk disk(home.createFolder("C:\\"), 64);
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a small file system";
    // This script is the file that is too large for the small disk, so the message is expected to
    // name it.
    writeFile(home.path("prg/plabelset.js"), QByteArray(200'000, ' '));
    station.ask("backup7");
    station.expectMessage("KV_REV60").answer(Answer::Yes);
    Message failure = station.expectMessage("磁碟空間不足,備份未完成");
    EXPECT_THAT(
        failure.text().toStdString(),
        AllOf(HasSubstr(QDir::toNativeSeparators("/prg/plabelset.js 未寫入").toStdString()), Not(HasSubstr(".part"))));
    failure.ok();
}

TEST_P(DataScreens, AFailedCommandIsToldInOurWordsAndTheEnginesAreLogged)
{
    Window screen = station.open("系統維護", "系統資料索引");
    screen.fill("暫存目錄", "@DELETE FROM nowhere").press("執行維護");
    Message failure = station.expectMessage("無法執行DELETE FROM nowhere指令");
    // The text is compared whole, so the engine's own wording cannot slip in. That wording goes to
    // the log, where SQLite says "no such table" and PostgreSQL "does not exist".
    EXPECT_EQ(failure.text(), "無法執行DELETE FROM nowhere指令\n\n資料庫存取失敗\n找不到資料表(nowhere)");
    failure.ok();
    const QString log = QString::fromUtf8(readWholeFile(station.context().trace.file()));
    EXPECT_THAT(log.toStdString(), testing::ContainsRegex("no such table|does not exist"));
}

TEST_P(DataScreens, TheMenusMaintenanceRunsCommandsAndEndsTheProgram)
{
    const MainWindow& program = station.mainWindow();
    // Starts from a small window away from the corner, so the maximised state found later must
    // come from opening the screen.
    act([&] { station.mainWindow().setGeometry(100, 100, 800, 600); });
    Window screen = station.open("系統維護", "系統資料索引");
    // Its standard state, whatever it was left in. A window manager answers in its own time, so what stands once it
    // has had it is what is compared.
    const auto standing = [&] {
        const QRect frame = program.frameGeometry();
        return QString("%1 %2x%3 at %4,%5")
            .arg(program.isMaximized() ? "maximised" : "not maximised")
            .arg(frame.width())
            .arg(frame.height())
            .arg(frame.x())
            .arg(frame.y());
    };
    const QRect room = program.screen()->availableGeometry();
    const QString wanted =
        QString("maximised %1x%2 at %3,%4").arg(room.width()).arg(room.height()).arg(room.x()).arg(room.y());
    // Waiting ends once the window stands as wanted. The comparison after it prints both texts if
    // that never happened.
    awaitDisplay([&] { return standing() == wanted; });
    EXPECT_EQ(standing(), wanted);
    EXPECT_FALSE(program.windowFlags() & Qt::WindowCloseButtonHint);
    screen.shot("autondx").fill("暫存目錄", "@UPDATE ctm SET ctmname = 'x'").press("執行維護");
    station.expectMessage("完成UPDATE ctm SET ctmname = 'x'指令,請繼續<@QUIT結束>").ok();
    EXPECT_EQ(db.lookup(ctm::ctmname, {}), "x");
    // A command that fails does not close the screen, which still takes the next order.
    screen.fill("暫存目錄", "@DELETE FROM nowhere").press("執行維護");
    station.expectMessage("nowhere").ok();
    screen.fill("暫存目錄", "@quit").press("執行維護");
    station.expectMessage("結束資料維護").ok();
    // There is no backup in this folder, so the update stops before it touches the data, and the
    // customer counted at the end is still there.
    screen.fill("暫存目錄", "BKA\\").press("結構更新");
    station.expectMessage("沒有可用的資料備份").ok();
    screen.fill("暫存目錄", "DEMO").press("執行維護");
    station.expectMessage("資料索引完成").ok();
    EXPECT_TRUE(hasEnded());
    EXPECT_EQ(customers(), 1);
}

TEST_P(DataScreens, BeforeTheLoginOnlyThePlainUpdateIsOffered)
{
    station.settings().set(pos::loginCheck, "1");
    // The missing column makes the structure out of date, so the plain update at the end has
    // something to repair.
    db.execute("ALTER TABLE sup DROP COLUMN tel2");
    Window screen = station.ask("autondx");
    // Five orders with two buttons give ten refusals. The customer counted at the end shows that
    // none of them ran.
    for (const char* order : {"@DELETE FROM ctm", "#CTM@DELETE FROM ctm", "ZAP", "NEW", "SMP\\"}) {
        for (const char* button : {"執行維護", "結構更新"}) {
            screen.fill("暫存目錄", order).press(button);
            station.expectMessage("尚未登入").ok();
        }
    }
    {
        Context other(scratch.folder());
        other.openData();
        // This order is not answered with the missing login but with the data being in use, so it
        // got past the login check and was stopped only by the other station.
        screen.fill("暫存目錄", "BAK\\").press("結構更新");
        station.expectMessage("資料庫:ST使用中").ok();
    }
    station.ask("autondx").press("結構更新");
    station.expectMessage("資料結構更新完成").ok();
    EXPECT_TRUE(structureIsCurrent(db));
    EXPECT_EQ(customers(), 1);
}

TEST_P(DataScreens, ThePanelTouchesOnlyTheTablesOfItsList)
{
    db.save(Row(sup::table));
    // The panel gets a list of two tables, which the percentages below depend on. ctm is left out,
    // so its customer must survive "NEW".
    station.registry().add<MaintenancePanel>("gendbc", TableList{&sup::table, &dept::table});
    station.settings().set(pos::english, "!");
    station.ask("gendbc").fill("Temp path", "DEMO").press("Maintain");
    // After the first of two tables the bar shows 50 percent, after the second 100. The number is
    // padded to the same width. Answering No leaves the tables without sample rows.
    for (const char* percentage : {"  50%", " 100%"}) {
        EXPECT_EQ(station.window("gendbc").screen().findChild<QProgressBar*>()->text(), percentage);
        station.expectMessage("Sample data generation").answer(Answer::No);
    }
    station.expectMessage("Completion of the data index").ok();

    station.ask("gendbc").fill("Temp path", "NEW").press("Data update");
    station.expectMessage("Data structure update is complete").ok();
    EXPECT_EQ(db.count(from(sup::table)), 0);
    EXPECT_EQ(customers(), 1);
}

TEST_P(DataScreens, TheWeekdayBackupAsksForItsFolderAndEndsTheProgram)
{
    station.ask("backup7");
    // Saying No creates no folder and leaves the program running, so the backup has to be asked
    // for again.
    station.expectMessage("備份目錄不存,產生備份目錄").answer(Answer::No);
    EXPECT_FALSE(hasEnded());
    station.ask("backup7");
    station.expectMessage("KV_REV60").answer(Answer::Yes);
    // The SQLite file lies on the same disk as the backup folder and earns a warning. Data on a
    // server does not.
    EXPECT_EQ(station.message().contains("同一個磁碟"), GetParam() == Engine::Sqlite);
    station.expectMessage("備份完成,請離開系統,重新進入!").ok();
    EXPECT_TRUE(hasEnded());
    // Folder 2 is Tuesday, counting from Monday as 1, so this relies on the station's clock
    // standing on that day.
    EXPECT_TRUE(QFile::exists(home.path("C:\\KV_BACK\\KV_REV60\\2\\data\\kevra.db")));
}

TEST_P(DataScreens, StockIsRecomputedAtAPress)
{
    // A stock of 5 with no document in this test to account for it, so the books can balance only
    // after the recount.
    db.save(Row(goods::table, {{goods::goodno, "A"}, {goods::quantity, 5}}));
    station.open("系統維護", "庫存檢核處理").shot("chkqty").press("重新計算庫存");
    station.expectMessage("更新完成").ok();
    EXPECT_TRUE(booksBalance(db));
}

TEST_P(DataScreens, ARepairTellsItsSteps)
{
    writeFile(home.path("ctm.dbf"), QByteArray::fromHex("070000000900000061000a00").leftJustified(128, ' '));
    int repairs = 0;
    // The repair shows its steps in the status line and waits for a key after each. It returns the
    // number of errors repaired, which must agree with the one in the closing message.
    act([&] { repairs = repairTable(station.mainWindow().workspace(), {home.path("ctm.dbf"), false, true}); });
    for (const char* step : {"檢查文件類型字節", "已修復"}) {
        EXPECT_TRUE(station.mainWindow().findChild<QLabel*>("status")->text().contains(step));
        // Space goes to the main window, where the waiting step takes it and moves on. Without it
        // the next step would not appear.
        act([this] {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, {});
            QCoreApplication::sendEvent(&station.mainWindow(), &key);
        });
    }
    station.expectMessage("共修覆    2個錯誤,修覆完成").ok();
    EXPECT_EQ(repairs, 2);
}

} // namespace kevra
