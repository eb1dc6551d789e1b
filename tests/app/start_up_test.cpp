/*
 * Runs startUp as the program does and follows each way it can go: straight to the desk, through
 * the login, through a structure update, into the service window or to a refusal. The tests
 * prepare settings, users, folder modes or a damaged index first, then start, then answer the
 * windows that come up and check what was opened, recorded or left on disk. startUp may still be
 * waiting at a window when act returns, so its result is read only after that window has been
 * answered. Most tests run on both engines; those on index damage skip the server.
 */
#include "app/start_up.h"
#include "driver/station.h"
#include "maintenance/rules/weekday_backup.h"
#include "platform/secrets.h"
#include "platform/whole_file.h"
#include "schema/creation.h"
#include "schema/tables.h"
#include "shell/start_checks.h"
#include "support/files.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QProgressDialog>
#include <QThread>

#include <sys/stat.h>

namespace kevra {

// Keeps the result of the start for the tests, which set up users and settings before they call
// start().
class StartUp : public StationTest {
protected:
    void start()
    {
        // The lambda stores the result in the fixture and not in a local, because startUp can
        // return long after this call, once a test has dealt with the login or a question.
        act([this] { started = startUp(station.mainWindow()); });
    }
    void addUser()
    {
        station.settings().set(pos::loginCheck, "1");
        db.save(Row(usermark::table, {{usermark::logno, "amy"}, {usermark::logid, hashPassword("secret")}}));
        db.save(Row(useritem::table,
                    {{useritem::logno, "amy"}, {useritem::funno, "01-01"}, {useritem::usright, "0111111111"}}));
    }

    /// Until the desk shows a message that the index check sends from the background, later on a busy machine.
    void awaitMessage()
    {
        // Each turn runs the event loop for about 25 ms, so that a message sent from the
        // background can arrive. After 60 seconds the loop gives up without failing, and the
        // caller's expectMessage then reports what is missing.
        for (const QDeadlineTimer patience(60'000); station.message().isEmpty() && !patience.hasExpired();)
            act([] { QThread::msleep(25); });
    }

    // Empty until startUp returns, which keeps a start still waiting at a window apart from one
    // that ended with false.
    std::optional<bool> started;
};
ON_BOTH_ENGINES(StartUp);

TEST_P(StartUp, ANewInstallationGoesStraightToTheDesk)
{
    start();
    EXPECT_EQ(started, true);
    Window desk = station.window("funre").shot("funre");
    desk.press("業務基本資料建立系統");
    // While the window is open its menu bar is closed to a second opening, even though the desk
    // and not the menu opened it.
    EXPECT_FALSE(station.canOpen("基本資料", "業務基本資料建立系統"));
    station.window("sales").press("離開");
    EXPECT_TRUE(station.canOpen("基本資料", "業務基本資料建立系統"));

    desk.press("結束");
    EXPECT_FALSE(station.mainWindow().isVisible());
}

TEST_P(StartUp, TheItemAndCustomerWindowsOpenBelowTheMenu)
{
    start();
    Window desk = station.window("funre");
    const Workspace& workspace = station.mainWindow().workspace();
    // Put into global coordinates, to be compared with the geometry of the window opened.
    const QRect room(workspace.mapToGlobal(QPoint()), workspace.size());
    for (const char* tile : {"品項設備管理系統", "客戶資料管理系統"}) {
        desk.press(tile);
        // Centred in the room below the menu bar, with room above it for the title bar that a window manager puts
        // there and below it for the frame's lower edge.
        const QRect inside = workspace.screens().back()->geometry();
        EXPECT_GE(inside.top(), room.top() + 32) << tile;
        // Allows 32 pixels for the title bar and 8 for the lower frame, and lets the two remaining
        // gaps differ by 4 at most. With the room from 100 to 899 and a window from 312 to 711,
        // the gap is 312 - 100 - 32 = 180 above and 899 - 711 - 8 = 180 below.
        EXPECT_NEAR(inside.top() - room.top() - 32, room.bottom() - inside.bottom() - 8, 4) << tile;
        // Closed before the next tile is pressed, so that the last screen in the workspace is the
        // one that tile opens.
        station.closeAll();
    }
}

TEST_P(StartUp, TheReservedModuleBarsAreGreyed)
{
    for (const char* bar : {"預收精靈模組", "預付精靈模組", "維修精靈模組", "上傳精靈模組"})
        EXPECT_FALSE(station.canOpen("選購精靈", bar)) << bar;
    EXPECT_TRUE(station.canOpen("選購精靈", "精靈參數設定"));
}

TEST_P(StartUp, TheTitleBarNamesTheCompanyAsSoonAsItIsRetitled)
{
    station.open("系統維護", "公司抬頭設定").type("公司名稱", "大安設備租賃").press("確定");
    station.expectMessage("更新完成").ok();
    EXPECT_TRUE(station.mainWindow().windowTitle().contains("公司名稱:大安設備租賃"))
        << station.mainWindow().windowTitle().toStdString();
}

TEST_P(StartUp, TheDeskNamesTheCompanyAsSoonAsItIsRetitled)
{
    start();
    station.open("系統維護", "公司抬頭設定").type("公司名稱", "大安設備租賃").press("確定");
    station.expectMessage("更新完成").ok();
    EXPECT_EQ(station.window("funre").screen().findChild<QLabel*>("company")->text(), "大安設備租賃");
}

TEST_P(StartUp, TheLoginLoadsRightsThatMenuAndDeskKeep)
{
    addUser();
    start();
    Window login = station.window("getpass").keys("amy\nwrong").shot("getpass").keys("\n");
    station.expectMessage("密碼不符;請重新輸入").ok();
    // After a wrong password the cursor is back at the user's name, which is still filled in, so
    // the password alone is typed again below.
    EXPECT_EQ(login.focused(), "使用識別碼");
    login.type("使用者密碼", "secret").press("進入系統");
    EXPECT_EQ(started, true);

    // The user has a single rights row. It closes the first bar, while the second has no row and
    // stays open.
    EXPECT_FALSE(station.canOpen("基本資料", "業務基本資料建立系統"));
    EXPECT_TRUE(station.canOpen("基本資料", "庫別基本資料建立系統"));
    // The desk's tile must refuse as the menu does, or it would be a way round the rights.
    station.window("funre").press("業務基本資料建立系統");
    station.expectMessage("使用權限不足,不可使用此功能").ok();
}

TEST_P(StartUp, AnAbandonedLoginOpensNoDesk)
{
    addUser();
    start();
    station.window("getpass").press("放棄登入");
    // False and not empty: startUp has returned, and told its caller not to go on.
    EXPECT_EQ(started, false);
    EXPECT_FALSE(station.isOpen("funre"));
}

TEST_P(StartUp, TheFrontDeskButtonKeepsTheRightOfItsMenuBar)
{
    station.settings().set(pos::frontDeskModule, "1");
    start();
    // The right is taken away after the start, so the button has to look it up when it is pressed.
    station.grant({9, 46}, "0111111111");
    station.window("funre").press("前檯");
    station.expectMessage("使用權限不足,不可使用此功能").ok();
}

TEST_P(StartUp, ANewVersionIsNotRecordedWithoutTheUpdate)
{
    station.settings().setValue(setting::updatedVersion, "05.00.0001");
    start();
    station.expectMessage("請確認已先作備份及所有使用者已離線").answer(Answer::No);
    station.expectMessage("請重新確認後再執行本系統!").ok();
    EXPECT_EQ(started, false);
    // The old version has to stay on record, so that the next start asks again.
    EXPECT_EQ(station.settings().value(setting::updatedVersion), "05.00.0001");
}

TEST_P(StartUp, ANewVersionIsRecordedOnceItsStructureIsThere)
{
    db.save(Row(sup::table, {{sup::supno, "S1"}}));
    // Makes the structure really out of date, so that the update has a column to put back.
    db.execute("ALTER TABLE sup DROP COLUMN tel2");
    station.settings().setValue(setting::updatedVersion, "05.00.0001");
    station.settings().save();
    // Reads the settings anew from the folder, not from the running station, so it tells what a
    // later start would find. That is why the old version is saved to disk above.
    const auto updateIsDue = [&] { return structureUpdateIsDue(Context(scratch.folder()).settings); };

    start();
    station.expectMessage("請確認已先作備份").answer(Answer::Yes);
    // Leaving the update window without running it ends the start, even though the question before
    // it was answered with yes.
    station.window("autondx").press("離開");
    station.expectMessage("請重新確認後再執行本系統!").ok();
    EXPECT_EQ(started, false);
    EXPECT_TRUE(updateIsDue());

    start();
    station.expectMessage("請確認已先作備份").answer(Answer::Yes);
    station.window("autondx").press("結構更新");
    station.expectMessage("資料結構更新完成").ok();
    station.expectMessage("版本已更新為06.00.0054").ok();
    EXPECT_TRUE(station.isOpen("funre"));
    EXPECT_FALSE(updateIsDue());
    // The row has outlived the update, and its restored column holds an empty text and not NULL,
    // which would not match the comparison.
    EXPECT_TRUE(db.exists(from(sup::table).where(sup::supno == "S1" && sup::tel2 == "")));
}

TEST_P(StartUp, TheWarrantyReportOpensOnlyForThoseWhoMaySeeIt)
{
    // Makes sure the name is registered, so that a window that stays shut does so for want of the
    // right and not because nothing goes by that name.
    if (!station.registry().find("pdaywd"))
        station.registry().add("pdaywd", Prompt{"warranties", slabel("due")});
    station.settings().set(pos::warrantyReportAtLogin, "1");
    addUser();
    db.save(Row(useritem::table,
                {{useritem::logno, "amy"}, {useritem::funno, "09-65"}, {useritem::usright, "0111111111"}}));
    start();
    station.window("getpass").keys("amy\nsecret\n");
    // The report is left out silently: nobody asked for it, so no refusal is shown and the start
    // still succeeds.
    EXPECT_EQ(station.message(), "");
    EXPECT_FALSE(station.isOpen("pdaywd"));
    EXPECT_EQ(started, true);
}

/// A start under a mask that lets everyone in, as a desktop that sets none leaves it.
class OpenMaskStart : public testing::TestWithParam<Engine> {
protected:
    // The mask belongs to the whole process, so it is put back for the tests that follow.
    ~OpenMaskStart() override { ::umask(m_mask); }

    /// The folder and everything in it that another user may read, write or enter.
    static QStringList openToOthers(const QString& folder)
    {
        constexpr QFile::Permissions Others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                              | QFile::WriteOther | QFile::ExeOther;
        QStringList open;
        QDirIterator inside(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
        // The iterator gives only what lies inside the folder, so the walk begins with the folder
        // itself. An empty path ends it.
        for (QString path = folder; !path.isEmpty(); path = inside.hasNext() ? inside.next() : QString()) {
            if (QFile::permissions(path) & Others)
                open << QDir(folder).relativeFilePath(path);
        }
        return open;
    }

    // Must stay the first member: members are initialised in the order of declaration, and the
    // mask has to be open before the database and the station make their first folders. umask
    // returns the mask it replaces, which is kept for the destructor.
    mode_t m_mask = ::umask(0);
    ScratchDatabase scratch{GetParam()};
    Station station{scratch};
};
ON_BOTH_ENGINES(OpenMaskStart);

TEST_P(OpenMaskStart, EveryFolderTheProgramMakesIsItsOwnersAloneAndEachStartTightensWhatWasLoosened)
{
    Context& context = station.context();
    const QString home = context.home.root();
    // These calls bring about the folders that are made on demand, so that they are checked as
    // well.
    context.tempFolder();
    context.trace.note("start", "a line of the day's log");
    WeekdayBackup(context).createFolders();
    for (const char* folder : {"data", "rpt", "prg", "bak", "upd", "jpg", "tmp", "log", "drives/c/KV_BACK"})
        EXPECT_TRUE(QFileInfo(context.home.path(folder)).isDir()) << folder;
    EXPECT_EQ(openToOthers(home), QStringList()) << "made so";

    // As an earlier version or a copy by hand leaves them, down to a file in a folder in a folder.
    for (const char* folder : {"prg/more/deeper", "data/kept", "bak/20240101_120000"})
        QDir().mkpath(context.home.path(folder));
    writeFile(context.home.path("prg/more/deeper/plabelset.js"), "1;");
    writeFile(context.home.path("data/kept/copy.db"), "");
    QDirIterator all(home, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    for (QString path = home; !path.isEmpty(); path = all.hasNext() ? all.next() : QString())
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOther | QFile::WriteOther);
    // Proves that the loosening worked; otherwise the last check could pass with nothing to
    // tighten.
    ASSERT_THAT(openToOthers(home), testing::Contains("prg/more/deeper/plabelset.js"));

    std::optional<bool> started;
    act([&] { started = startUp(station.mainWindow()); });
    EXPECT_EQ(started, true);
    EXPECT_EQ(openToOthers(home), QStringList()) << "tightened by the start";
}

/// A program folder made beforehand as `mkdir` leaves it, for others to read and enter, with a settings file copied
/// in alike; the mode bits are read from the disk.
class LooseFolderStart : public testing::TestWithParam<Engine> {
protected:
    /// In octal, as `chmod` takes it.
    static std::string modeOf(const QString& path)
    {
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            return "missing";
        // The mask drops the file type and keeps the permission bits: a plain file's 0100600
        // becomes "600", a folder's 040700 becomes "700".
        return QString::number(status.st_mode & 07777, 8).toStdString();
    }

    ScratchDatabase scratch{GetParam()};
};
ON_BOTH_ENGINES(LooseFolderStart);

TEST_P(LooseFolderStart, IsMadeItsOwnersAloneWhicheverWayTheStartGoesOn)
{
    // Each road has a step that steers the start and one that answers the window it stops at, if
    // there is one.
    const struct {
        const char* road;
        std::function<void(Station&)> before, after;
    } roads[] = {
        {"the desk", [](Station&) {}, [](Station&) {}},
        {"the service window", [](Station& station) { writeFile(station.context().home.path("sysinit.exe"), ""); },
         [](Station& station) { station.window("kvtool").keys("0\n"); }},
        {"a refusal of another program's settings",
         [](Station& station) { station.settings().setValue(setting::program, "07OTHER"); },
         [](Station& station) { station.expectMessage("版本不符,無法使用").ok(); }},
    };
    const QString home = scratch.folder();
    for (const auto& [road, before, after] : roads) {
        // Gives the folder mode 755 on each round, as the round before has left it at 700.
        ASSERT_TRUE(QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                    | QFile::ExeOther));
        Station station(scratch);
        const QString settings = station.context().home.path("sysinit.ovl");
        // Comes after the Station is built, when the settings file is there to be loosened.
        QFile::setPermissions(settings, QFile::permissions(settings) | QFile::ReadGroup | QFile::ReadOther);
        before(station);
        act([&] { startUp(station.mainWindow()); });
        after(station);
        EXPECT_EQ(modeOf(home), "700") << road;
        EXPECT_EQ(modeOf(settings), "600") << road;
    }
}

/// Adds a customer that the customer code index does not know of, as a damaged page would leave it.
void loseFromIndex(const Location& file)
{
    // Runs a change to SQLite's own schema table on a connection of its own. writable_schema lets
    // that table be written, and the raised schema_version, say from 12 to 13, makes other
    // connections read the schema again instead of keeping the one they know.
    const auto withSchema = [&](const std::function<void(Database&)>& change) {
        Database database(file);
        const qint64 version = database.execute("PRAGMA schema_version").front().at(0).number().toInt64();
        database.execute("PRAGMA writable_schema = ON");
        change(database);
        database.execute(QString("PRAGMA schema_version = %1").arg(version + 1));
    };
    Rows index;
    withSchema([&](Database& database) {
        // The index's row is kept before it is deleted, root page included, so that the same index
        // can be hung back in place. At least one index on ctmno must exist, as the first is taken
        // unchecked.
        index = database.execute("SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master"
                                 " WHERE type = 'index' AND tbl_name = 'ctm' AND sql LIKE '%ctmno%'");
        database.execute("DELETE FROM sqlite_master WHERE name = ?", {index.front().at(1)});
    });
    // Saved on a fresh connection, whose schema no longer lists the index, so SQLite writes the
    // customer to the table and adds no entry to the index.
    Database(file).save(Row(ctm::table, {{ctm::ctmno, "LOST"}}));
    withSchema([&](Database& database) {
        const Row& row = index.front();
        // Back with its old root page, the index points to its former tree, which holds C1 but not
        // LOST. Creating it anew would fill it from the table and undo the damage.
        database.execute("INSERT INTO sqlite_master VALUES (?, ?, ?, ?, ?)",
                         {row.at(0), row.at(1), row.at(2), row.at(3), row.at(4)});
    });
}

TEST_P(StartUp, ADamagedIndexIsToldAfterTheDeskShowsWithTheRebuildOffered)
{
    if (GetParam() != Engine::Sqlite)
        GTEST_SKIP() << "the server looks after its own pages";
    db.save(Row(ctm::table, {{ctm::ctmno, "C1"}}));
    loseFromIndex(db.location());
    start();
    EXPECT_EQ(started, true);
    EXPECT_TRUE(station.isOpen("funre"));
    awaitMessage();
    // The text is only read here; the message stays open and is answered further down.
    const QString told = station.expectMessage("已損壞,查詢可能漏列資料").text();
    // The desk gets the finding in the program's language, with the table, the index and the row
    // number, and none of SQLite's wording.
    EXPECT_THAT(told.toStdString(),
                testing::AllOf(testing::ContainsRegex("資料表 ctm 的索引 [a-z_]+ 缺少第 [0-9]+ 筆資料"),
                               testing::Not(testing::HasSubstr("missing from index"))));
    station.expectMessage("已損壞,查詢可能漏列資料").answer(Answer::Yes);
    station.window("autondx").press("離開");
    const QString log = QString::fromUtf8(readWholeFile(station.context().trace.file()));
    EXPECT_THAT(log.toStdString(), testing::HasSubstr("missing from index")) << "the engine's own words are kept";
}

TEST_P(StartUp, TheRebuildOfferedKeepsTheRightsOfItsMenuBar)
{
    if (GetParam() != Engine::Sqlite)
        GTEST_SKIP() << "the server looks after its own pages";
    addUser();
    // This user lacks the right to the window that the rebuild would open.
    db.save(Row(useritem::table,
                {{useritem::logno, "amy"}, {useritem::funno, "10-01"}, {useritem::usright, "0111111111"}}));
    db.save(Row(ctm::table, {{ctm::ctmno, "C1"}}));
    loseFromIndex(db.location());
    start();
    station.window("getpass").keys("amy\nsecret\n");
    awaitMessage();
    // The offer is made even to a user without the right; the refusal comes once it is accepted.
    station.expectMessage("已損壞,查詢可能漏列資料").answer(Answer::Yes);
    station.expectMessage("使用權限不足,不可使用此功能").ok();
    EXPECT_FALSE(station.isOpen("autondx"));
}

TEST_P(StartUp, TheEnglishSwitchReachesBarsAndMessages)
{
    station.settings().set(pos::english, "!");
    station.open("基本資料", "業務基本資料建立系統").press("Next");
    Message message = station.expectMessage("File without any data");
    EXPECT_EQ(message.title(), "Message window");
    message.ok();
}

TEST(FirstStart, OnAnEmptyServerSaysWhichTableItBuilds)
{
    const ScratchDatabase server(Engine::Postgres);
    Station station(server);
    // Leaves the database without a table, so that the start has to build them all.
    for (const Table* table : allTables())
        station.database().dropTable(table->label());

    // Read at each turn of the event loop, which the building gives between two tables.
    QStringList told;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            const auto* progress = qobject_cast<QProgressDialog*>(widget);
            if (progress && progress->isVisible() && !told.contains(progress->labelText()))
                told << progress->labelText();
        }
    });
    // With an interval of 0 the timer fires whenever the event loop has nothing else waiting, so a
    // label shown between two tables is caught; the list takes each text once.
    watch.start(0);
    bool started = false;
    act([&] { started = startUp(station.mainWindow()); });
    watch.stop();

    EXPECT_TRUE(started);
    // The expected text carries the real number of tables: with 200 of them, the first label would
    // end in "(1 / 200)".
    const QString total = QString(" / %1)").arg(allTables().size());
    EXPECT_THAT(told, testing::Contains("建立資料表中,請稍待:" + allTables().front()->label() + "  (1" + total));
    // Matched by its beginning, so that the test doesn't depend on the table's place in the order.
    const QString rentBuilt = "建立資料表中,請稍待:" + rent::table.label() + "  (";
    EXPECT_TRUE(std::ranges::any_of(told, [&](const QString& text) { return text.startsWith(rentBuilt); }))
        << told.join(u'\n').toStdString();
    EXPECT_TRUE(station.database().tableNames().contains(rent::table.label()));
    // The progress window must not stay on the screen once the tables are built.
    EXPECT_FALSE(std::ranges::any_of(QApplication::topLevelWidgets(), [](QWidget* widget) {
        return qobject_cast<QProgressDialog*>(widget) && widget->isVisible();
    }));
}

} // namespace kevra
