/*
 * Exercises work on a distant PostgreSQL server: lookups with retries, commits, settings strings
 * and log rows kept there, and the building of connections. The fixture holds two connections to
 * one scratch database: remote, which is under test, and server, with which the tests prepare
 * tables and see what was really stored. Feedback callbacks collect wait lines and messages in
 * lists, which the tests compare afterwards.
 */
#include "office.h"
#include "platform/desktop.h"
#include "schema/tables.h"
#include "shell/change_log.h"
#include "shell/remote.h"

namespace kevra {
namespace {

using Commits = Remote::Commits;
using MarkResult = Remote::MarkResult;
using testing::AllOf;
using testing::HasSubstr;

class RemoteServer : public testing::Test {
protected:
    RemoteServer() { server.createTable(costi::table); }

    bool add(const char* item) { return remote.sqlrun("INSERT INTO costi (itemno) VALUES (?)", {item}).has_value(); }
    QString answer(const QString& sql) { return server.execute(sql).at(0).at(0).text(); }

    ScratchDatabase scratch{Engine::Postgres};
    // A separate connection, so it sees remote's rows once they are committed and not before. The
    // members below are built in this order because remote needs the context, the location and the
    // feedback.
    Database server{scratch.location()};
    Context context{scratch.folder()};
    QStringList waitLines, messages;
    // The third callback plays a user who gives up as soon as five wait lines have been shown.
    RemoteFeedback feedback{[this](const QString& line) { waitLines << line; },
                            [this](const QString& message) { messages << message; },
                            [this] { return waitLines.size() >= 5; }};
    Remote remote{context, scratch.location(), feedback};
};

TEST_F(RemoteServer, LookupsTryUntilTheLimitOrUntilTheUserGivesUp)
{
    add("it's");
    // The apostrophe must arrive as part of the value, both in the insert and in the condition.
    EXPECT_EQ(remote.getsqlname(costi::itemno, costi::itemno == "it's" && costi::pkno == 0), "it's");
    EXPECT_EQ(remote.getsqlname(costi::amount, costi::itemno == "none"), 0);

    // The fixture creates no ctm table on the server, so this query fails on each try until the
    // fifth wait line makes the user give up.
    EXPECT_EQ(remote.getsqlname(ctm::ctmname, {}), "");
    EXPECT_EQ(waitLines.size(), 5);
    waitLines.clear();
    // Three tries stay below the five lines at which the user gives up, so here the limit ends the
    // waiting. Each line shows that limit, which is why all three are equal.
    context.settings.set(pos::lookupAttempts, "003");
    remote.getsqlname(ctm::ctmname, {});
    EXPECT_EQ(waitLines, QStringList(3, "遠端存取中.........#3"));
}

TEST_F(RemoteServer, ACommitSucceedsOnlyWhenTheWorkIsStored)
{
    ASSERT_TRUE(remote.sqlsettrans(Commits::Manual));
    add("A");
    EXPECT_EQ(server.count(from(costi::table)), 0);
    EXPECT_TRUE(remote.sqlsetcomi());

    add("B");
    // Ends the connections to this database other than the server's own and waits up to 60000
    // milliseconds until they are gone. Remote loses its connection while B is not yet committed.
    server.execute("SELECT pg_terminate_backend(pid, 60000) FROM pg_stat_activity"
                   " WHERE datname = current_database() AND pid <> pg_backend_pid()");
    EXPECT_FALSE(add("C"));
    // After the loss, later statements of the same work must fail too. If D went through on a new
    // connection, the commit would store D without B.
    EXPECT_FALSE(add("D"));
    EXPECT_FALSE(remote.sqlsetcomi());
    // The user's giving up, true from the fifth line on, does not cut this wait short.
    EXPECT_EQ(waitLines.size(), 19);
    EXPECT_EQ(waitLines.last(), "通道品質不良,請檢查通道<commimt error>...#   20");
    EXPECT_EQ(messages.last(), "存檔通道連結不成功(Set Commit. Error),請重存");

    // Choosing a mode again ends the failed work, and E is stored at once. The final AE shows that
    // B, C and D left nothing behind.
    EXPECT_TRUE(remote.sqlsettrans(Commits::Automatic));
    add("E");
    EXPECT_EQ(answer("SELECT string_agg(itemno, '' ORDER BY itemno) FROM costi"), "AE");
}

TEST_F(RemoteServer, KeepsTheSettingsStrings)
{
    // There is no sysinit table yet, so a known string fails at the query, while a name that is no
    // string is told apart from that.
    EXPECT_EQ(remote.savesqlmark("RE", "sysmark"), MarkResult::QueryFailed);
    EXPECT_EQ(remote.savesqlmark("RE", "sysmark1"), MarkResult::NoSuchString);
    QString columns = "prgname TEXT";
    // The first two characters of the string's name are cut off, so that _xsysmark2 is kept in
    // column sysmark2.
    for (const char set : Settings::Sets)
        columns += ", " + Settings::stringName(set).mid(2) + " VARCHAR(500)";
    server.execute("CREATE TABLE sysinit (" + columns + ")");
    EXPECT_EQ(remote.getsqlmark("RE"), MarkResult::NoRow);

    context.settings.set(pos::singleAccount, "老闆");
    // The table has no row for RE at this point, so saving has to add one. The second save then
    // fills another column, and the case of the name does not matter.
    EXPECT_EQ(remote.savesqlmark("RE", "sysmark"), MarkResult::Done);
    EXPECT_EQ(remote.savesqlmark("RE", "SYSMARK2"), MarkResult::Done);
    // Emptied first, so that what is found afterwards can have come from the server alone.
    context.settings = Settings();
    EXPECT_EQ(remote.getsqlmark("RE"), MarkResult::Done);
    EXPECT_EQ(context.settings.singleAccountId(), "老闆");
    // This string was not saved, and reading it back gives the default.
    EXPECT_EQ(context.settings.getnmark('a', 500), "0");
}

TEST_F(RemoteServer, LogsOnlyToATableWithAPlainName)
{
    server.execute(
        "CREATE TABLE syskvlog_north (datadate TEXT, sysname TEXT, tradeno TEXT, starttime TEXT, cmdname TEXT,"
        " hostid TEXT, osuser TEXT, dbuser TEXT, okmark TEXT, transnote TEXT)");
    context.settings.set(pos::changeLogOn, "1");
    context.settings.setValue(setting::remoteLogSuffix, "north");
    context.clock = [] { return QDate(2024, 3, 5).startOfDay(); };
    const Row entry = changeLogRow(context, "客戶", "", "savebtn");
    remote.insertlog(entry);
    // PostgreSQL accepts an alias after the table name of an INSERT, so without the check on the
    // name this would write a second row. One entry and one message show that it did not.
    remote.insertlog(entry, "north AS other");
    EXPECT_EQ(answer("SELECT string_agg(datadate || cmdname, '') FROM syskvlog_north"), "20240305存檔");
    EXPECT_EQ(messages, QStringList{"LOG通道無法建立"});
}

TEST_F(RemoteServer, NoValueCanAddAConnectionAttribute)
{
    // Over a local socket there is no server address, so the socket folder stands in as the host.
    const QString place =
        answer("SELECT coalesce(host(inet_server_addr()), current_setting('unix_socket_directories'))") + ","
        + answer("SHOW port");
    const QString user = answer("SELECT current_user::text");
    // Shows that place and user are right, so the two failures below can be due to the database
    // name alone. Pasted into a connection string as they are, those names would bring in a second
    // dbname that exists.
    EXPECT_TRUE(getcnt(place, "postgres", user, ""));
    EXPECT_FALSE(getcnt(place, "none' dbname='postgres", user, ""));
    EXPECT_FALSE(getcnt(place, "none dbname=postgres", user, ""));
}

TEST_F(RemoteServer, TakesThePortAfterAColonOrACommaAndSaysWhyItCannotConnect)
{
    const QString host =
        answer("SELECT coalesce(host(inet_server_addr()), current_setting('unix_socket_directories'))");
    const QString user = answer("SELECT current_user::text");
    EXPECT_TRUE(getcnt(host + ":" + answer("SHOW port"), "postgres", user, ""));
    QString reason;
    // The reason carries a sentence for the user as well as the database name.
    EXPECT_FALSE(getcnt(host + ":" + answer("SHOW port"), "no_such_database", user, "", &reason));
    EXPECT_THAT(reason.toStdString(), AllOf(HasSubstr("伺服器上沒有這個資料庫"), HasSubstr("no_such_database")));
}

TEST(ServerAddress, SplitsHostAndPort)
{
    // Several colons without brackets belong to an IPv6 address, so no port is split off; with
    // brackets, the port follows them.
    const std::tuple<const char*, const char*, const char*> cases[] = {{"10.0.0.5,5433", "10.0.0.5", "5433"},
                                                                       {"db.local:5433", "db.local", "5433"},
                                                                       {" db ", "db", ""},
                                                                       {"[fe80::1]:5433", "fe80::1", "5433"},
                                                                       {"fe80::1", "fe80::1", ""}};
    for (const auto& [server, host, port] : cases)
        EXPECT_EQ(hostAndPort(server), std::pair(QString(host), QString(port))) << server;
}

TEST_F(RemoteServer, ListsEachKnownServerOnce)
{
    const QString file = context.tempPath("conf");
    // The names localhost and the machine's own in capitals mean the same computer, so three
    // entries become two servers.
    writeFile(file, "[a]\nhost=zz-store\n[b]\nhost=localhost\n[c]\nhost=" + machineName().toUpper().toUtf8());
    qputenv("PGSERVICEFILE", file.toLocal8Bit());
    EXPECT_THAT(getSqlServersList(feedback), testing::UnorderedElementsAre(machineName(), "zz-store"));
    // The variable holds for the whole process and would otherwise reach later tests.
    qunsetenv("PGSERVICEFILE");
}

} // namespace
} // namespace kevra
