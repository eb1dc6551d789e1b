/*
 * Carries a company from SQLite to PostgreSQL the way a user would, across four starts of the
 * program. The PC's data is backed up, the service window is pointed at the server, and the backup
 * is restored there. Both databases outlive each Station, so what one start leaves in the folder
 * is what the next one finds.
 */
#include "app/start_up.h"
#include "driver/station.h"
#include "platform/secrets.h"
#include "schema/tables.h"

namespace kevra {

/// A company on one PC, with the login on, moves its data to an empty PostgreSQL database.
class ServerMove : public testing::Test {
protected:
    /// Ends the program and starts it again on the same folder.
    void restart()
    {
        // emplace destroys the old Station before it builds the new one, so two never share the
        // folder.
        station.emplace(pc);
        act([this] { startUp(station->mainWindow()); });
    }
    void logIn() { station->window("getpass").keys("amy\nsecret\n"); }
    void answer(const QString& text)
    {
        // Ctrl+A selects what the box already holds, so that the typed text replaces it.
        station->window("kvtoolask").key(Qt::Key_A, Qt::ControlModifier).keys(text + "\n");
    }
    void runJob(const QString& bar, const QString& message)
    {
        station->open("系統維護", bar).press("確定");
        station->expectMessage("請確定其他人員已離開系統").answer(Answer::Yes);
        station->expectMessage(message).ok();
    }

    void SetUp() override
    {
        Context context(pc.folder());
        context.settings.set(pos::loginCheck, "1");
        context.settings.save();
        context.openData();
        context.db().save(Row(usermark::table, {{usermark::logno, "amy"}, {usermark::logid, hashPassword("secret")}}));
        context.db().save(Row(useritem::table, {{useritem::logno, "amy"}}));
        context.db().save(Row(sales::table, {{sales::salesno, "E00001"}, {sales::salesname, "許功蓋"}}));
    }

    ScratchDatabase pc{Engine::Sqlite};
    ScratchDatabase server{Engine::Postgres};
    // Declared after the databases, so it is destroyed before them.
    std::optional<Station> station;
};

TEST_F(ServerMove, ByBackupServiceWindowAndRestore)
{
    restart();
    logIn();
    runJob("資料備份處理", "資料庫備份完成");

    // An empty file of this name is enough to make the next start open the service window.
    ASSERT_TRUE(QFile(pc.folder() + "/sysinit.exe").open(QIODevice::WriteOnly));
    restart();
    Window service = station->window("kvtool").keys("B\n");
    answer(setting::server);
    answer(server.location().address);
    station->expectMessage("第 40 位").ok();
    service.keys("1\n");
    answer("40");
    answer("0");
    station->expectMessage("參數設定完成").ok();
    service.keys("0\n");

    restart();
    ASSERT_EQ(station->database().engine(), Engine::Postgres);
    runJob("資料還原處理", "資料庫還原成功");

    restart();
    // The user was saved only in the PC's database, so this login shows that the restore brought
    // the users along.
    logIn();
    EXPECT_EQ(station->context().user.id, "amy");
    // Read over a connection of its own, straight from the server.
    EXPECT_EQ(Database(server.location()).lookup(sales::salesname, {}), "許功蓋");
    EXPECT_EQ(station->open("基本資料", "業務基本資料建立系統").text("salesname"), "許功蓋");
}

} // namespace kevra
