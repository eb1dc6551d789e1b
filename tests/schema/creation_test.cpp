/*
 * Checks the definitions of the databases and the code that creates them. The first tests read the
 * definitions alone: counts, index names, field widths and namesakes. The Creation tests run
 * against a store on both engines and compare two ways of building it: createDatabase replaces the
 * tables of one definition, whereas createMissing adds absent tables and indexes and keeps the
 * rows that are there.
 */
#include "schema/creation.h"
#include "schema/indexes.h"
#include "schema/tables.h"
#include "support/engines.h"

#include <future>
#include <set>

namespace kevra {

using testing::ElementsAre;

// Checked at compile time: a column whose type changes in the schema stops the build here.
static_assert(std::same_as<decltype(rent::outmark), const Field<int>>);
static_assert(std::same_as<decltype(rentitem::line_no), const Field<Decimal>>);
static_assert(std::same_as<decltype(inp::tax), const Field<Decimal>>);

// Pins the size of the schema, so adding or removing a table, tag, view or column means changing
// these numbers too. Each text reads name, tables, tags, views; the tables add up to 39 + 21 + 1 +
// 5 + 5 + 1 = 72.
TEST(Databases, HoldEveryTableTagAndView)
{
    QStringList counts;
    size_t fields = 0;
    for (const auto& [name, tables, tags, views] : databases()) {
        counts << QString("%1 %2 %3 %4").arg(name.data()).arg(tables.size()).arg(tags.size()).arg(views.size());
        for (const Table* table : tables)
            fields += table->columns.size();
    }
    EXPECT_THAT(counts, ElementsAre("ST 39 48 50", "RE 21 13 28", "GA 1 1 3", "CK 5 13 8", "CR 5 6 4", "SV 1 1 1"));
    EXPECT_EQ(fields, 1451);
}

TEST(Databases, IndexNamesDoNotRepeatAndEveryViewSeeksItsKey)
{
    for (const Table* table : allTables()) {
        // Begun anew for each table, so two tables may use the same index name. insert().second is
        // false for a repeated one.
        std::set<std::string_view> names;
        for (const Index& index : indexesOf(*table))
            EXPECT_TRUE(names.insert(index.name).second) << table->name << '.' << index.name;
    }
    for (const DatabaseDefinition& definition : databases()) {
        for (const View* view : definition.views) {
            // A partial index leaves rows out, so it cannot find every key.
            const auto leads = [&](const Index& index) {
                return !index.condition && index.columns.front().is(view->matched);
            };
            // A view that matches all rows seeks no key and needs no index. The others need a full
            // index whose first column is the matched one.
            EXPECT_TRUE(view->match == View::Match::All || std::ranges::any_of(indexesOf(view->table()), leads))
                << view->name;
        }
    }
}

// A field that holds the key of another table must be as wide as that key, or a long number would
// be cut and no longer find its row.
TEST(Databases, FieldsHoldWhatTheyPointWithInFull)
{
    EXPECT_EQ(cashi::goodno.width, goods::goodno.width);
    EXPECT_EQ(cashi::renno.width, renter::renno.width);
    EXPECT_EQ(cash::cashino2.width, recashin::cashino.width);
    for (const Column& hash : {usermark::logid, useritem::logid})
        EXPECT_EQ(hash.width, 128);
    for (const Column& path : {sales::photopath, goods::photopath, ctm::photo04, rent::atpath1, trent::atpath6})
        EXPECT_EQ(path.width, 260) << path.name;
}

TEST(Databases, AFieldsNamesakeIsFoundOrNamedAsMissing)
{
    EXPECT_TRUE(rtopitem::table.namesake(rentitem::goodno).is(rtopitem::goodno));
    // A missing namesake throws instead of returning an empty column, and the message names both
    // the table searched and the field asked for.
    EXPECT_THAT([] { rtopitem::table.namesake(goods::gbarcode); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("rtopitem 沒有與 goods.gbarcode 同名的欄位")));
}

class Creation : public EngineTest {
protected:
    void create(std::string_view name, const DisplayStatus& displayStatus)
    {
        // The result of find is used without a check, so the name must be one of those in
        // databases().
        createDatabase(db, *std::ranges::find(databases(), name, &DatabaseDefinition::name), displayStatus);
    }
    QStringList create(std::string_view name)
    {
        QStringList texts;
        create(name, [&](const QString& text) { texts << text; });
        return texts;
    }
    // Saves a row with nothing but its key set, in the table that the key column belongs to.
    Row add(const Column& key, const QString& code) { return db.save(Row(*key.table, {{key, code}})); }

    Database db{scratch.location()};
};
ON_BOTH_ENGINES(Creation);

TEST_P(Creation, AnnouncesEachStepAndEmptiesOnlyItsOwnTables)
{
    // One text for each table and view, plus the opening and the closing one: CR has 5 tables and
    // 4 views, which makes the 11 texts listed below.
    for (const DatabaseDefinition& definition : databases())
        EXPECT_EQ(create(definition.name).size(), definition.tables.size() + definition.views.size() + 2);
    EXPECT_EQ(db.tableNames().size(), 72);
    add(wkmsg::tradeno, "W1");
    add(ctm::ctmno, "C1");

    EXPECT_THAT(create("CR"),
                ElementsAre("Creating database...", "Creating table CRSEQNO...", "Creating table WKMSG...",
                            "Creating table CRWKSEQNO...", "Creating table SVESEQNO...", "Creating table SVEVENT...",
                            "Creating view WKMSG_SV...", "Creating view WKMSG_TV...", "Creating view SVEVENT_SV...",
                            "Creating view SVEVENT_TV...", "Finished."));
    // WKMSG belongs to CR and is replaced with it; the customers belong to another definition and
    // keep their row.
    EXPECT_FALSE(db.exists(wkmsg::tradeno, "W1"));
    EXPECT_TRUE(db.exists(ctm::ctmno, "C1"));
}

TEST_P(Creation, AFailureKeepsTheOldData)
{
    // The cheque search reads the customers, which are not there: the run fails after replacing every table.
    createIndexedTable(db, account::table);
    add(account::accno, "A1");
    QString last;
    EXPECT_THROW(create("CK", [&](const QString& text) { last = text; }), StoreError);
    // A step is announced before it runs, so the last text names the step that failed.
    EXPECT_EQ(last, "Creating view CHECKIN_SV...");
    // The tables created before the failure are gone again, and the old one is back with its row.
    EXPECT_THAT(db.tableNames(), ElementsAre("account"));
    EXPECT_TRUE(db.exists(account::accno, "A1"));
}

TEST_P(Creation, StartUpAddsWhatIsMissingAndKeepsTheRest)
{
    createIndexedTable(db, ctm::table);
    add(ctm::ctmno, "C1");
    EXPECT_FALSE(structureIsCurrent(db));

    // A second connection to the same store creates the structure at the same time. Both runs must
    // succeed, although each may find tables that the other has just added.
    auto otherWorkstation = std::async(std::launch::async, [&] {
        Database other(scratch.location());
        createMissing(other);
    });
    createMissing(db);
    // get() waits for the other thread and throws here whatever went wrong there.
    otherWorkstation.get();
    EXPECT_TRUE(structureIsCurrent(db));
    EXPECT_TRUE(db.exists(ctm::ctmno, "C1"));
    // Counting fails on a table that does not exist, so the sum of 0 shows that both are there and
    // empty.
    EXPECT_EQ(db.count(from(cgitem::table)) + db.count(from(sqitem::table)), 0);

    db.execute("ALTER TABLE rent DROP COLUMN buyout");
    // A missing column is not added to an existing table, so the structure still counts as out of
    // date.
    createMissing(db);
    EXPECT_FALSE(structureIsCurrent(db));
}

TEST_P(Creation, StartUpAddsAnIndexThatAnOlderProgramLacked)
{
    createMissing(db);
    QStringList expected;
    for (const Table* table : allTables()) {
        for (const Index& index : indexesOf(*table))
            expected << QString::fromStdString(index.storedName());
    }
    const QStringList stored = db.indexNames();
    for (const QString& name : expected)
        EXPECT_TRUE(stored.contains(name)) << name.toStdString();

    db.execute("DROP INDEX rent_open");
    // With a row in the table, the index has to be built over existing data.
    db.save(Row(rent::table).set(rent::tradeno, "R1").set(rent::tamount, 100));
    createMissing(db);
    EXPECT_TRUE(db.indexNames().contains("rent_open"));
    EXPECT_TRUE(db.exists(rent::tradeno, "R1"));
}

TEST_P(Creation, OnlyThreeKeysAreUnique)
{
    createMissing(db);
    QStringList refusing;
    for (const Table* table : allTables()) {
        // Two blank rows have equal keys, so the second is refused just where the key is unique.
        const Row first = db.save(Row(*table));
        try {
            db.save(Row(*table));
        } catch (const StoreError& error) {
            EXPECT_EQ(error.kind(), StoreError::Kind::Duplicate);
            refusing << table->label();
            // Once the first row is gone its key is free again, which shows that the refusal came
            // from the stored row.
            db.remove(first);
            EXPECT_NO_THROW(db.save(Row(*table)));
        }
    }
    EXPECT_THAT(refusing, ElementsAre("phmst", "wkmsg", "pdsn"));
}

} // namespace kevra
