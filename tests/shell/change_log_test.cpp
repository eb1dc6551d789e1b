/*
 * Checks the log of user actions: when a row is written, what it holds, and how the log is moved
 * to a CSV file once it grows too long. The archive tests guard one rule, that rows leave the
 * table only after they are kept elsewhere. A separate test covers the snapshot that reports
 * changed settings.
 */
#include "office.h"
#include "schema/tables.h"
#include "shell/change_log.h"

namespace kevra {
namespace {

class ChangeLog : public OfficeTest {
protected:
    // Logging is switched on here, so a test that wants it off must say so.
    ChangeLog() { settings.set(pos::changeLogOn, "1"); }
    int rowCount() { return db().count(from(syskvlog::table)); }
};
ON_BOTH_ENGINES(ChangeLog);

TEST_P(ChangeLog, WritesOnlyWhileItIsOnAndHasItsTable)
{
    // The table does not exist yet; the call must pass quietly and leave no row.
    insertlog(context, "客戶", "", "closebtn");
    crtkvlog(db());
    now = QDateTime(QDate(2024, 3, 6), QTime(0, 0, 5));
    insertlog(context, "一二三四五六七八九十多", "R00001", " AbortBtn", "REVERT");
    settings.set(pos::changeLogOn, "0");
    insertlog(context, "客戶", "", "closebtn");

    ASSERT_EQ(rowCount(), 1);
    const Row row = *db().first(from(syskvlog::table));
    // Eleven characters were given and ten are kept. The button name is matched despite its
    // leading space and capitals.
    EXPECT_EQ(row[syskvlog::sysname], "一二三四五六七八九十");
    EXPECT_EQ(row[syskvlog::cmdname], "放棄");
    EXPECT_EQ(row[syskvlog::datadate], QDate(2024, 3, 6));
    EXPECT_EQ(row[syskvlog::starttime], "00:00:05");
    // The clock was moved to 6 March, yet this date stays at 5 March, unlike datadate above.
    EXPECT_EQ(row[syskvlog::transnote], "20240305/" + context.runId());
}

TEST_P(ChangeLog, AnOlderTableKeepsItsRows)
{
    crtkvlog(db());
    insertlog(context, "客戶", "", "closebtn");
    db().execute("ALTER TABLE syskvlog DROP COLUMN rem");
    context.openData();
    insertlog(context, "客戶", "", "closebtn");
    // Two rows mean the first survived the reopening and the second could be written.
    EXPECT_EQ(rowCount(), 2);
}

TEST_P(ChangeLog, IsArchivedAboveTenThousandRowsAndNoArchiveIsReplaced)
{
    crtkvlog(db());
    db().insert(Rows(10'000, Row(syskvlog::table)));
    // Exactly 10,000 rows is still within the limit; the next row crosses it.
    EXPECT_FALSE(changeLogNeedsArchive(context));
    insertlog(context, "客戶,\"甲\"", "", "savebtn");
    EXPECT_TRUE(changeLogNeedsArchive(context));

    const QString first = archiveChangeLog(context).value();
    EXPECT_EQ(rowCount(), 0);
    insertlog(context, "客戶", "", "closebtn");
    // The same hour gives the same file name, so the second archive gets "_2".
    EXPECT_EQ(archiveChangeLog(context), context.home.path("upd/kvlog20240305_09_2.csv"));

    EXPECT_EQ(first, context.home.path("upd/kvlog20240305_09.csv"));
    const QByteArray archive = readFile(first);
    // 10,001 rows and one header line. The three bytes skipped below are the length of a UTF-8
    // byte order mark.
    EXPECT_EQ(archive.count("\r\n"), 10'002);
    EXPECT_TRUE(archive.mid(3).startsWith("datadate,sysname,"));
    EXPECT_TRUE(archive.contains(R"(2024-03-05,"客戶,""甲""","","09:30:00","存檔")"));
}

TEST_P(ChangeLog, StaysWhenTheArchiveCannotBeWritten)
{
    crtkvlog(db());
    insertlog(context, "客戶", "", "closebtn");
    QDir().rmdir(context.home.path("upd"));
    // A plain file now has the folder's name, so no archive can be created inside it.
    writeFile(context.home.path("upd"), "in the way");
    EXPECT_THROW(archiveChangeLog(context), Error);
    EXPECT_EQ(rowCount(), 1);
}

TEST_P(ChangeLog, IsNotArchivedWhileAnotherWorkstationHoldsIt)
{
    crtkvlog(db());
    const auto lockWait = [&] {
        return db().execute(GetParam() == Engine::Sqlite ? "PRAGMA busy_timeout" : "SHOW lock_timeout").front().at(0);
    };
    const Value usualWait = lockWait();
    Database other(scratch.location());
    // The other connection's insert is still uncommitted while the archive is tried. It commits
    // afterwards, which accounts for the single row counted.
    other.transaction([&] {
        other.save(Row(syskvlog::table));
        EXPECT_FALSE(archiveChangeLog(context));
    });
    EXPECT_EQ(rowCount(), 1);
    EXPECT_TRUE(QDir(context.home.path("upd")).isEmpty());
    // The connection's lock wait must be the same after the refused attempt as before it.
    EXPECT_EQ(lockWait(), usualWait);
}

TEST(ChksysMark, ListsTheChangedPositions)
{
    Settings settings;
    settings.set(pos::showsSettingsChanges, "!");
    const ChksysMark snapshot(settings);
    EXPECT_EQ(snapshot.compare(settings), "參數無異動");
    settings.set(pos::loginCheck, "1");
    settings.setValue("_xsysmark4", settings.value("_xsysmark4") + "7");
    // Position 40 went from 0 to 1. The fourth text grew from 500 to 501 characters, and "^"
    // stands for the old side, which had nothing at 501.
    EXPECT_EQ(snapshot.compare(settings), "<參 >  40:0/1,<參4>原長:500新長:501, 501:^/7,");
    settings.set(pos::english, "!");
    EXPECT_TRUE(snapshot.compare(settings).endsWith("<Parameter0>  97:0/!,"));
}

} // namespace
} // namespace kevra
