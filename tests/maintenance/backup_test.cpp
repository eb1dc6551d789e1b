/*
 * Exercises backup, restore, structure update, table maintenance and the weekday copy on SQLite
 * and PostgreSQL. The tests start from a filled installation with a fixed clock, take a listing of
 * the rows with everything(), run a job through the fixture's shortcuts, and compare the listing
 * afterwards. They share one context, its database and the folder bak, which the order "BAK\" also
 * writes to and under which the dated copies appear. Progress callbacks double as a way in: they
 * throw to cut a job short at a chosen call, or start a second station in the middle of a copy.
 */
#include "installation.h"
#include "maintenance/rules/backup.h"
#include "maintenance/rules/data_upkeep.h"
#include "maintenance/rules/weekday_backup.h"
#include "platform/staged_files.h"
#include "shell/start_checks.h"
#include "store/upkeep.h"

#include <QScopeGuard>

#include <future>

#include <sys/stat.h>

namespace kevra {

namespace {

using testing::ElementsAre;

// The parameter is the engine that holds the live data. The backup file itself is a SQLite
// database on either engine, which is why tests open bak/kevra.db the same way in both runs.
class Backup : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        // Folder names depend on this moment: a dated copy becomes "20260107_141503", and because
        // 7 January 2026 is a Wednesday the weekday backup goes to folder 3.
        context.clock = [] { return QDateTime({2026, 1, 7}, {14, 15, 3}); };
        here.fillEveryTable();
    }

    // Only the code is given. Tests call this after a backup, so that the live data and the copy
    // differ by one known row.
    void addCustomer(const QString& code) { db.save(Row(ctm::table, {{ctm::ctmno, code}})); }
    void backUpTo(const QString& folder) { backUp(context, here.data(), folder, ignoreProgress); }
    // Answers false when another station has the data open, and throws Refusal for an order that
    // cannot be carried out. Tests check these two outcomes separately.
    bool update(const QString& order) { return updateStructure(context, databaseTables(), order, {ignoreProgress}); }
    bool maintain(const QString& order) { return maintainTables(context, databaseTables(), order, ignoreProgress); }
    // QDir sorts by name by default, so the dated folders come in order of time and the expected
    // lists can be written in that order.
    QStringList datedCopies() const { return QDir(bak).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

    // Must stay the first member: context, db and bak are initialised from it, and members are
    // built in the order of their declaration.
    Installation here{GetParam()};
    Context& context = here.context;
    Database& db = here.db();
    const QString bak = here.folder("bak");
};

// Lets call - 1 reports through and throws at the next one: failingAtCall(70) passes 69 and throws
// at the 70th. A job that reports fewer times is never interrupted.
Progress failingAtCall(int call)
{
    // The count sits behind a shared pointer because the lambda's call operator is const and
    // because copies of the callback must count together.
    return [left = std::make_shared<int>(call)](int, int) {
        if (--*left == 0)
            throw Error("cut short");
    };
}

} // namespace

// Restores twice from one backup: over the data it was made from, and into an installation on the
// other engine.
TEST_P(Backup, RestoreGivesBackEveryRowOnEitherEngine)
{
    Rows many;
    // The numbers fall from 4500 to 1, so the order of insertion is the reverse of the order by
    // number.
    for (int number = 4500; number > 0; --number)
        many.push_back(Row(addr::table, {{addr::serno, number}}));
    db.insert(many);
    context.settings.setValue(setting::title, "備份時");
    context.settings.save();
    const QStringList before = everything(db);
    backUpTo(bak);

    // The data changes both ways, with one row more and one table emptied, so the restore has to
    // remove rows as well as bring them back.
    addCustomer("LATER");
    db.remove(rent::table, {});
    ASSERT_TRUE(restore(context, bak, here.data(), ignoreProgress));
    EXPECT_EQ(everything(db), before);

    Installation there(GetParam() == Engine::Sqlite ? Engine::Postgres : Engine::Sqlite);
    ASSERT_TRUE(restore(there.context, bak, there.data(), ignoreProgress));
    there.context.settings.save(); // as any settings screen would before the restart
    // A new Context reads the settings from disk. The title has to come from the backup, while the
    // database address has to stay that of the receiving installation, or it would go on working
    // with the other one's data.
    Context restarted(there.scratch.folder());
    EXPECT_EQ(restarted.settings.company().title, "備份時");
    EXPECT_EQ(restarted.db().location().address, there.db().location().address);
    EXPECT_EQ(everything(restarted.db()), before);
    // The settings travel inside the backup folder, but a restore must not leave them lying among
    // the data.
    EXPECT_FALSE(QDir(there.data()).exists(SettingsFileName));
}

TEST_P(Backup, AnOlderBackupComesBackWithTodaysIndexes)
{
    const auto hasIndex = [&](const char* name) {
        // Each engine lists its indexes in its own catalogue. The name is bound as a parameter,
        // and a row in the answer means that the index exists.
        const char* listed = db.engine() == Engine::Sqlite
                                 ? "SELECT name FROM sqlite_master WHERE type = 'index' AND name = ?"
                                 : "SELECT indexname FROM pg_indexes WHERE indexname = ?";
        return !db.execute(listed, {QString(name)}).empty();
    };
    ASSERT_TRUE(hasIndex("rent_open"));
    backUpTo(bak);
    // The index goes from the backup and from the live data, so if it is there at the end, the
    // restore itself must have created it.
    Database({Engine::Sqlite, bak + "/kevra.db"}).execute("DROP INDEX IF EXISTS rent_open");
    db.execute("DROP INDEX rent_open");
    ASSERT_TRUE(restore(context, bak, here.data(), ignoreProgress));
    EXPECT_TRUE(hasIndex("rent_open"));
}

TEST_P(Backup, ARowReadBeforeARestoreCannotHitAnotherAfterIt)
{
    backUpTo(bak);
    // The row is taken out before the restore replaces the table's contents. Saving it afterwards
    // must throw, as what it remembers of its stored place may now belong to a different customer.
    Row stale = *db.first(from(ctm::table));
    ASSERT_TRUE(restore(context, bak, here.data(), ignoreProgress));
    EXPECT_THROW(db.save(stale.set(ctm::ctmname, "誤改")), StoreError);
}

// Collects the folders, files and orders that must be turned away before anything is written. The
// listing taken first is compared once, at the end, so a single refusal that came too late would
// show there.
TEST_P(Backup, RefusesFoldersThatWouldCostData)
{
    const QStringList before = everything(db);
    // The data folder is spelled with a detour, so comparing the two paths as text would not
    // recognise it.
    EXPECT_THROW(backUpTo(here.data() + "/../data/"), Refusal);
    EXPECT_THROW(backUpTo(context.home.root()), Refusal);
    // The data folder of another installation is refused as well, since a backup would write over
    // its live database.
    Installation neighbour(Engine::Sqlite);
    EXPECT_THROW(backUpTo(neighbour.data()), Refusal);

    backUpTo(bak);
    EXPECT_THROW((void)restore(context, bak, bak, ignoreProgress), Refusal);
    const QByteArray whole = readFile(bak + "/kevra.db");
    const QString bad = here.folder("bad");
    // At this point the folder has no database in it at all. The loop below then tries an empty
    // file, 5000 bytes that are no database, and a good backup cut off at half its length.
    EXPECT_THROW((void)restore(context, bad, here.data(), ignoreProgress), Refusal);
    for (const QByteArray& content : {QByteArray(), QByteArray(5000, 'x'), whole.left(whole.size() / 2)}) {
        writeFile(bad + "/kevra.db", content);
        EXPECT_THROW((void)restore(context, bad, here.data(), ignoreProgress), Refusal);
        // An update that loads from a folder must examine the file as strictly as a restore does,
        // because it empties the tables before loading.
        EXPECT_THROW(update("..\\bad\\"), Refusal);
    }
    for (const char* order : {"", ".\\", "BAC\\", "SMP\\x"})
        EXPECT_THROW(update(order), Refusal) << order;
    // The database in this backup is still good and only its settings are broken. That alone must
    // stop the restore, before the rows are touched.
    writeFile(bak + "/sysinit.ovl", "{");
    EXPECT_THAT([&] { (void)restore(context, bak, here.data(), ignoreProgress); },
                testing::ThrowsMessage<Refusal>(testing::HasSubstr("設定檔已損壞")));

    EXPECT_EQ(everything(db), before);
    // A refused update must not even leave the dated copy that precedes a real one.
    EXPECT_THAT(datedCopies(), ElementsAre());
}

// Interrupts each kind of job at several points and checks that both the live rows and the
// previous backup survive.
TEST_P(Backup, WorkCutShortLeavesTheDataAndTheLastBackupWhole)
{
    writeFile(bak + "/notes.txt", "mine");
    backUpTo(bak);
    const QByteArray lastBackup = readFile(bak + "/kevra.db");
    addCustomer("LATER");
    const QStringList before = everything(db);

    // Call 1 stops a job at its very start, the others later on. The restore reads the backup that
    // the interrupted backup before it should have left alone.
    for (const int call : {1, 70, 140}) {
        EXPECT_THROW(backUp(context, here.data(), bak, failingAtCall(call)), Error);
        EXPECT_THROW((void)restore(context, bak, here.data(), failingAtCall(call)), Error);
    }
    EXPECT_EQ(readFile(bak + "/kevra.db"), lastBackup);
    // The exact listing also proves that no partly written file stays behind and that the user's
    // own notes.txt is kept.
    EXPECT_THAT(QDir(bak).entryList(QDir::Files), ElementsAre("kevra.db", "notes.txt", "sysinit.ovl"));

    // In the first copy, in the second, and while the rows are loaded.
    for (const int call : {100, 300, 500})
        EXPECT_THROW((void)updateStructure(context, databaseTables(), "BAK\\", {failingAtCall(call)}), Error);
    EXPECT_EQ(everything(db), before);
    // Here the backup does hold "LATER", unlike lastBackup: the order "BAK\" first renews bak, and
    // the later interruptions come after that copy was complete.
    EXPECT_EQ(everything(*openBackup(bak)), before);
}

// Saves through a second connection while a copy is being made. The row has to reach the live data
// but not the copy.
TEST_P(Backup, ACopyHoldsTheMomentItBeganWhileAnotherStationGoesOnSaving)
{
    std::future<void> saving;
    bool savedWhileCopying = false;
    backUp(context, here.data(), bak, [&](int done, int) {
        // The check of valid() keeps a second report with done == 1 from starting another save.
        // The location is captured by value, as the other thread opens its own connection.
        if (done == 1 && !saving.valid()) {
            saving = std::async(std::launch::async, [location = db.location()] {
                Database(location).save(Row(ctm::table, {{ctm::ctmno, "LATER"}}));
            });
        }
        // The server lets the other station write at once; SQLite holds its commit until the copy has been read.
        if (done == 2)
            savedWhileCopying = saving.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    });
    // Waits for the save that SQLite held back and passes on any exception thrown in the other
    // thread.
    saving.get();
    EXPECT_EQ(savedWhileCopying, GetParam() == Engine::Postgres);
    EXPECT_EQ(db.lookup(ctm::ctmno, ctm::ctmno == "LATER"), "LATER");
    EXPECT_EQ(openBackup(bak)->lookup(ctm::ctmno, ctm::ctmno == "LATER"), "");
}

TEST_P(Backup, NothingIsRebuiltWhileAnotherStationIsIn)
{
    // Stays open until the test ends, so each job below finds a second station in the data. They
    // must answer false rather than throw, and change nothing.
    Context other(here.scratch.folder());
    other.openData();
    backUpTo(bak);
    addCustomer("LATER");
    const QStringList before = everything(db);

    EXPECT_FALSE(restore(context, bak, here.data(), ignoreProgress));
    for (const char* order : {"BAK\\", "NEW", "..\\bak\\"})
        EXPECT_FALSE(update(order));
    EXPECT_FALSE(maintain("ZAP"));
    EXPECT_EQ(everything(db), before);
}

// Takes the structure back by hand, lets an update bring it forward, and expects the same rows as
// before.
TEST_P(Backup, AnOlderStructureIsUpdatedWithItsRows)
{
    // What is about to be dropped is emptied first. Otherwise the rows of gunit and the values of
    // tel2 would be lost with it, and the listings could not be equal.
    db.remove(gunit::table, {});
    db.update({}, {{sup::tel2, ""}});
    const QStringList before = everything(db);
    // Four differences at once: a missing table, a missing column, a column too many, and a table
    // the program does not know, which has to be left standing.
    db.dropTable("gunit");
    db.execute("ALTER TABLE sup DROP COLUMN tel2");
    db.execute("ALTER TABLE ctm ADD COLUMN telex TEXT NOT NULL DEFAULT 'old'");
    db.execute("CREATE TABLE guest (note TEXT)");
    ASSERT_FALSE(structureIsCurrent(db));

    ASSERT_TRUE(update("bak\\"));
    EXPECT_TRUE(structureIsCurrent(db));
    EXPECT_EQ(everything(db), before);
    EXPECT_TRUE(db.tableNames().contains("guest"));
    EXPECT_THROW(db.save(Row(phmst::table)), StoreError) << "the unique index is back";
    // The dated copy is made before the rebuild, so it still has the old column that the live
    // table has lost.
    EXPECT_TRUE(openBackup(bak + "/20260107_141503")->columnNames("ctm").contains("telex"));
}

TEST_P(Backup, EveryWipeIsPrecededByADatedCopyAndSparesUnlistedTables)
{
    backUpTo(here.folder("SMP"));
    const QStringList sample = everything(db);
    // These two tables are not in the list that maintenance works on, so their rows are what a
    // wipe leaves.
    const auto rowsOutsideTheList = [&] { return db.count(from(cgitem::table)) + db.count(from(sqitem::table)); };

    // The order is told apart by case: "zap" runs as ordinary maintenance and keeps the rows,
    // while "ZAP" wipes.
    ASSERT_TRUE(maintain("zap"));
    EXPECT_EQ(everything(db), sample);
    ASSERT_TRUE(maintain("ZAP"));
    EXPECT_EQ(everything(db).size(), rowsOutsideTheList());
    ASSERT_TRUE(update("SMP\\"));
    EXPECT_EQ(everything(db), sample);
    ASSERT_TRUE(update("NEW"));
    EXPECT_EQ(everything(db).size(), 4);

    // "ZAP", "SMP\" and "NEW" make one copy each, and "zap" makes none. The clock stands still, so
    // the second and third would collide with the first and get the endings _2 and _3.
    EXPECT_THAT(datedCopies(), ElementsAre("20260107_141503", "20260107_141503_2", "20260107_141503_3"));
    // The first copy was taken just before "ZAP", so loading it brings the sample back in full.
    ASSERT_TRUE(update("..\\BAK\\20260107_141503\\"));
    EXPECT_EQ(everything(db), sample);

    context.settings.set(pos::loginCheck, "1");
    EXPECT_THROW(maintain("ZAP"), Refusal) << "nobody could log in afterwards";
    EXPECT_THROW(update("NEW"), Refusal);
    EXPECT_EQ(everything(db), sample);
}

TEST_P(Backup, TheSampleBringsItsTillsRollAndStoreAndLeavesTheOtherSettings)
{
    context.settings.set(pos::invoiceRoll, "N00003");
    context.settings.set(pos::frontDeskStore, "TP");
    context.settings.save();
    backUpTo(here.folder("SMP"));
    // The live settings now differ from those in SMP. The title is changed too, to show which
    // settings an update takes from the sample and which it leaves.
    context.settings.set(pos::invoiceRoll, "N00001");
    context.settings.set(pos::frontDeskStore, "");
    context.settings.setValue(setting::title, "自己的公司");
    context.settings.save();

    ASSERT_TRUE(update("SMP\\"));
    EXPECT_EQ(context.settings.get(pos::invoiceRoll).trimmed(), "N00003");
    EXPECT_EQ(context.settings.get(pos::frontDeskStore).trimmed(), "TP");
    EXPECT_EQ(context.settings.value(setting::title), "自己的公司");
    // Read again from the file, because values that had changed only in memory would be gone at
    // the next start.
    const Settings saved(context.home.path(SettingsFileName));
    EXPECT_EQ(saved.get(pos::invoiceRoll).trimmed(), "N00003");
    EXPECT_EQ(saved.get(pos::frontDeskStore).trimmed(), "TP");
    ASSERT_TRUE(update("NEW"));
    EXPECT_EQ(context.settings.get(pos::invoiceRoll).trimmed(), "N00003");
}

TEST_P(Backup, TypedCommandsAreOneStatement)
{
    // With a small prefix the statement is not run, although maintenance answers true: the two
    // customers are still there for the next order to change.
    ASSERT_TRUE(maintain("#ctm@DELETE FROM ctm"));
    // A semicolon inside a text or a comment, or at the very end, does not begin a second
    // statement, and an @ after the first belongs to the SQL.
    ASSERT_TRUE(maintain("#CTM@UPDATE ctm SET ctmname = 'a;b@c' /* ; */;"));
    EXPECT_EQ(db.count(from(ctm::table).where(ctm::ctmname == "a;b@c")), 2);

    // Refused are an empty text, two statements in one, and a transaction opened by hand, even
    // when a comment stands before it and it is in small letters.
    for (const char* sql : {"", "DELETE FROM ctm; DELETE FROM sup", "/* */ begin"})
        EXPECT_THROW(runTypedStatement(db, sql), Refusal) << sql;
    EXPECT_THROW(runTypedStatement(db, "DELETE FROM nowhere"), StoreError);
    EXPECT_EQ(db.count(from(ctm::table)), 2);
}

TEST_P(Backup, TheWeekdayFolderIsReplacedWholeAndKeepsStrangers)
{
    // The drive is played by a folder named "E:\" under the program folder, so it does not exist
    // until the test creates it.
    context.settings.setValue(setting::backupDrive, "E");
    EXPECT_FALSE(WeekdayBackup(context).driveExists());
    here.folder("E:\\");
    const WeekdayBackup backup(context);
    ASSERT_TRUE(backup.driveExists());
    const QString wednesday = context.home.path("E:\\KV_BACK\\KV_REV60\\3");

    writeFile(here.folder("rpt") + "/old.rpt", "1");
    writeFile(here.folder("prg") + "/rent.js", "1");
    backup.createFolders();
    backup.run([](int) {});
    const QStringList lastWeek = everything(db);

    // Sets up one case of each kind: a file the backup never wrote, a source that is gone, a
    // source that changed, and a new row.
    writeFile(wednesday + "/rpt/stranger.rpt", "mine");
    QFile::remove(context.home.path("rpt/old.rpt"));
    writeFile(context.home.path("prg/rent.js"), "2");
    addCustomer("LATER");
    // Step 5 throws. Last week's program file and database must both still be there, so nothing is
    // replaced until the new copy is complete.
    EXPECT_THROW(backup.run([](int step) { step == 5 ? throw Error("cut short") : void(); }), Error);
    EXPECT_EQ(readFile(wednesday + "/prg/rent.js"), "1");
    EXPECT_EQ(everything(*openBackup(wednesday + "/data")), lastWeek);

    backup.run([](int) {});
    EXPECT_EQ(readFile(wednesday + "/prg/rent.js"), "2");
    // old.rpt is gone because an earlier run had copied it and its source no longer exists.
    // stranger.rpt stays because no run had put it there.
    EXPECT_THAT(QDir(wednesday + "/rpt").entryList(QDir::Files), ElementsAre("stranger.rpt"));
    EXPECT_EQ(everything(*openBackup(wednesday + "/data")), everything(db));
    EXPECT_TRUE(QFile::exists(wednesday + "/sysinit.ovl"));
    // Arrows lead up to the step in hand and dashes follow it, so step 3 has two arrows before it.
    EXPECT_EQ(WeekdayBackup::stepLine(3), "1>>2>>3--4--5--6--7--OK");
}

/// As a listing shows it: "rw-r--r--".
QString modeOf(const QString& path)
{
    using P = QFile::Permission;
    // In the order of a listing, so walking through the pairs builds the text from left to right.
    // A file that its owner may read and write and its group may read gives "rw-r-----".
    static constexpr std::pair<P, char> Bits[] = {{P::ReadOwner, 'r'}, {P::WriteOwner, 'w'}, {P::ExeOwner, 'x'},
                                                  {P::ReadGroup, 'r'}, {P::WriteGroup, 'w'}, {P::ExeGroup, 'x'},
                                                  {P::ReadOther, 'r'}, {P::WriteOther, 'w'}, {P::ExeOther, 'x'}};
    QString mode;
    for (const auto& [bit, letter] : Bits)
        mode += QFile::permissions(path) & bit ? letter : '-';
    return mode;
}

TEST_P(Backup, EveryCopyIsForItsOwnerAlone)
{
    context.settings.setValue(setting::backupDrive, "E");
    here.folder("E:\\");
    const WeekdayBackup weekday(context);
    const QString wednesday = context.home.path("E:\\KV_BACK\\KV_REV60\\3");
    // Left by an earlier version, for anyone to read.
    for (const QString& folder : {wednesday, wednesday + "/data"}) {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther | QFile::ExeOther);
    }
    writeFile(wednesday + "/sysinit.ovl", "{}");
    QFile::setPermissions(wednesday + "/sysinit.ovl", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);

    // Runs the four jobs that write copies or settings, so that the modes checked below cover the
    // output of each.
    backUpTo(bak);
    ASSERT_TRUE(update("BAK\\"));
    weekday.createFolders();
    weekday.run([](int) {});
    ASSERT_TRUE(restore(context, bak, here.data(), ignoreProgress));

    const QString dated = bak + "/20260107_141503";
    // Folder 1 is made new by createFolders(), while the Wednesday folders existed with wider
    // rights, so both creating and tightening are checked.
    const QStringList folders{dated, weekday.baseFolder(), weekday.baseFolder() + "/1", wednesday, wednesday + "/data"};
    const QStringList files{bak + "/kevra.db",
                            bak + "/sysinit.ovl",
                            dated + "/kevra.db",
                            dated + "/sysinit.ovl",
                            wednesday + "/sysinit.ovl",
                            wednesday + "/data/kevra.db",
                            context.home.path("sysinit.ovl")};
    for (const QString& folder : folders)
        EXPECT_EQ(modeOf(folder), "rwx------") << folder.toStdString();
    for (const QString& file : files)
        EXPECT_EQ(modeOf(file), "rw-------") << file.toStdString();
}

// An installation without rows must not silently overwrite a backup that has some, whether by the
// plain backup or the weekday one.
TEST_P(Backup, EmptyDataReplacesACopyWithDataOnlyWhenTheUserSaysSo)
{
    backUpTo(bak);
    const QByteArray good = readFile(bak + "/kevra.db");
    Installation fresh(GetParam());
    const auto backUpFresh = [&](const QString& folder, EmptyOverData asked) {
        backUp(fresh.context, fresh.data(), folder, ignoreProgress, asked);
    };
    EXPECT_TRUE(wouldReplaceDataWithNone(fresh.context, fresh.data(), bak));
    EXPECT_THAT([&] { backUpFresh(bak, EmptyOverData::Refused); },
                testing::ThrowsMessage<Refusal>(testing::HasSubstr("沒有任何內容")));
    EXPECT_EQ(readFile(bak + "/kevra.db"), good);

    fresh.context.settings.setValue(setting::backupDrive, "E");
    fresh.folder("E:\\");
    const WeekdayBackup weekday(fresh.context);
    weekday.createFolders();
    // Puts a backup with rows where today's weekday copy would go, so the weekday backup faces the
    // same choice.
    copyFile(bak + "/kevra.db", weekday.dataFolder() + "/kevra.db");
    EXPECT_TRUE(weekday.replacesDataWithNone());
    EXPECT_THROW(weekday.run([](int) {}), Refusal);
    EXPECT_EQ(readFile(weekday.dataFolder() + "/kevra.db"), good);

    // An empty folder, or the user's word, lets it go ahead.
    const QString empty = fresh.folder("bak/empty");
    EXPECT_FALSE(wouldReplaceDataWithNone(fresh.context, fresh.data(), empty));
    backUpFresh(empty, EmptyOverData::Refused);
    backUpFresh(bak, EmptyOverData::Confirmed);
    // After the confirmed backup, bak holds no rows, so there is nothing left to lose and the
    // question is no longer asked.
    EXPECT_FALSE(wouldReplaceDataWithNone(fresh.context, fresh.data(), bak));
    EXPECT_FALSE(wouldReplaceDataWithNone(context, here.data(), bak));
}

TEST_P(Backup, OurOwnLeftoversGoAtTheNextUpdateAndNothingElse)
{
    context.settings.setValue(setting::backupDrive, "E");
    here.folder("E:\\");
    const WeekdayBackup weekday(context);
    weekday.createFolders();
    const QDir monday(weekday.baseFolder() + "/1");
    writeFile(here.folder("rpt") + "/old.rpt", "1");
    writeFile(here.folder("rpt") + "/mine.part", "1");
    // A leftover is known by its full name: the program's own database and settings, or a report
    // that exists at the source, such as old.rpt, followed by .part.
    const QStringList litter{"sysinit.ovl.part",
                             "bak/kevra.db.part",
                             "bak/kevra.db.part-journal",
                             "bak/20260106_101500/kevra.db.part",
                             "bak/sysinit.ovl.part",
                             monday.filePath("data/kevra.db.part-journal"),
                             monday.filePath("sysinit.ovl.part"),
                             monday.filePath("rpt/old.rpt.part"),
                             monday.filePath("rpt/.copied.part")};
    // Ending in .part is not enough to be removed: mine.part and notes.part belong to no file that
    // the backup copies.
    const QStringList kept{"bak/notes.part", "bak/20260106_101600/kevra.db", monday.filePath("rpt/mine.part"),
                           monday.filePath("prg/notes.part"), "rpt/mine.part"};
    for (const QString& name : litter + kept) {
        QDir().mkpath(QFileInfo(context.home.path(name)).path());
        writeFile(context.home.path(name), "x");
    }
    // An empty folder named like a dated copy is cleared away, while an empty one with another
    // name is the user's and stays.
    here.folder("bak/20260106_101700");
    here.folder("bak/mine");

    ASSERT_TRUE(update(StandardOrder));
    for (const QString& name : litter)
        EXPECT_FALSE(QFile::exists(context.home.path(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_EQ(readFile(context.home.path(name)), "x") << name.toStdString();
    // Its only content was a leftover, so the folder goes too. Its neighbour 20260106_101600 has a
    // kevra.db and is kept.
    EXPECT_FALSE(QFileInfo::exists(bak + "/20260106_101500"));
    EXPECT_FALSE(QFileInfo::exists(bak + "/20260106_101700"));
    EXPECT_TRUE(QFileInfo(bak + "/mine").isDir());
}

TEST_P(Backup, ARestoreKeepsThisWorkstationsDevicesAsItKeepsTheServer)
{
    context.settings.setValue(setting::title, "備份時");
    context.settings.set(pos::cashDrawerPort, " 2");
    context.settings.save();
    backUpTo(bak);

    // Set up since the backup was made.
    const std::pair<const Position*, QString> devices[] = {
        {&pos::duplicatePrinterPort, " 7"}, {&pos::invoicePrinterModel, "2"},  {&pos::triplicatePrinter, "EPSON LQ"},
        {&pos::cashDrawerOn, "1"},          {&pos::cashDrawerPort, "11"},      {&pos::customerDisplayPort, " 9"},
        {&pos::customerDisplayModel, "3"},  {&pos::receipts[2].printer, "TM"}, {&pos::receipts[3].port, " 4"},
        {&pos::callerIdMode, "2"}};
    for (const auto& [position, value] : devices)
        context.settings.set(*position, value);
    context.settings.setValue(setting::serialPorts, "/dev/ttyUSB0;;/dev/ttyUSB2");
    context.settings.setValue(setting::serialLine, "19200,8,N,1");
    context.settings.setValue(setting::title, "還原前");
    context.settings.save();
    // A snapshot from before the restore, so that the stored values are compared exactly as they
    // were set.
    const Settings set = context.settings;

    ASSERT_TRUE(restore(context, bak, here.data(), ignoreProgress));
    // Checks the settings in memory and those on disk, which could differ if the restore updated
    // only one of them.
    for (const Settings& settings : {context.settings, Settings(context.home.path("sysinit.ovl"))}) {
        for (const auto& [position, value] : devices)
            EXPECT_EQ(settings.stored(*position), set.stored(*position)) << value.toStdString();
        EXPECT_EQ(settings.value(setting::serialPorts), QString("/dev/ttyUSB0;;/dev/ttyUSB2"));
        EXPECT_EQ(settings.value(setting::serialLine), QString("19200,8,N,1"));
        EXPECT_EQ(settings.value(setting::title), QString("備份時")) << "the rest comes from the backup";
    }
}

TEST_P(Backup, TheLiveDataIsForItsOwnerAloneFromItsCreationThroughARestoreAndAtEachStart)
{
    if (GetParam() != Engine::Sqlite)
        GTEST_SKIP() << "the server keeps its own files";
    // Whatever the user's mask lets through, the data folder must not.
    const mode_t mask = ::umask(0);
    const auto restoreMask = qScopeGuard([&] { ::umask(mask); });
    Installation fresh(Engine::Sqlite);
    fresh.db().save(Row(ctm::table, {{ctm::ctmno, "C1"}}));
    const QDir data(fresh.data());
    const auto modes = [&] {
        QStringList listed{"data " + modeOf(data.path())};
        for (const QString& name : data.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            listed << name + " " + modeOf(data.filePath(name));
        return listed;
    };
    // The list is exact, so a stray file in the data folder fails the test just as a wrong mode
    // does.
    const QStringList ownerOnly{"data rwx------", "kevra.db rw-------", "kevra.db.lock rw-------"};
    // Opens the folder and its files to others again. Without this between the steps, the restore
    // and the start would find the modes already right and prove nothing.
    const auto loosen = [&] {
        QFile::setPermissions(data.path(), QFile::permissions(data.path()) | QFile::ReadOther | QFile::ExeOther);
        for (const QString& name : data.entryList(QDir::Files | QDir::Hidden))
            QFile::setPermissions(data.filePath(name), QFile::permissions(data.filePath(name)) | QFile::ReadOther);
    };
    EXPECT_EQ(modes(), ownerOnly) << "a fresh start";

    const QString copy = fresh.folder("bak");
    backUp(fresh.context, fresh.data(), copy, ignoreProgress);
    loosen();
    ASSERT_TRUE(restore(fresh.context, copy, fresh.data(), ignoreProgress));
    EXPECT_EQ(modes(), ownerOnly) << "a restore";

    loosen();
    keepProgramFolderPrivate(fresh.context.home);
    EXPECT_EQ(modes(), ownerOnly) << "a start";
}

ON_BOTH_ENGINES(Backup);

} // namespace kevra
