/*
 * Runs the store layer against real scratch databases, most of it once on SQLite and once on
 * PostgreSQL, and expects the same answers from both. The fixture opens two connections to one
 * database, so that a test can read with one, change with the other and see what the first makes
 * of it. Tests of waiting add threads with connections of their own and use promises to fix who
 * holds a lock when. Where the engines differ by nature, a test branches on GetParam() or skips.
 * The last tests need no shared fixture: they cover wording of faults, failed openings, a
 * read-only folder and a server that restarts.
 */
#include "store/cursor.h"
#include "store/lines.h"
#include "store/upkeep.h"
#include "support/engines.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <future>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace kevra {

using testing::ElementsAre;

namespace item {
// Declared ahead of its definition because the columns and the table refer to each other: a column
// holds the table's address, and the table is then built from the list of columns.
extern const Table table;
constexpr Field<QString> code{{&table, "code", Type::Text, 10}};
constexpr Field<QString> name{{&table, "name", Type::Text, 6}};
constexpr Field<Decimal> quantity{{&table, "quantity", Type::Number, 13, 3}};
constexpr Field<QDate> since{{&table, "since", Type::Date}};
constexpr Field<bool> sold{{&table, "sold", Type::Logical}};
constexpr Field<int> serial{{&table, "serial", Type::Integer}};
constexpr const Column* columns[] = {&code, &name, &quantity, &since, &sold, &serial};
const Table table{"item", columns};
} // namespace item

/// Wider than any table of the schema.
namespace wide {
extern const Table table;
// The four objects here are built in the order they are defined, and each later one draws on those
// before it, so the order has to stay: names, fields, columns, table.
const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (int index = 0; index < 300; ++index)
        all.push_back("f" + std::to_string(index));
    return all;
}();
const std::vector<Column> fields = [] {
    std::vector<Column> all;
    for (const std::string& name : names)
        all.push_back({&table, name, Type::Text, 10});
    return all;
}();
// Points into fields, which is complete and const by now. Were a column added to that vector
// afterwards, it could move its elements and leave these pointers dangling.
const std::vector<const Column*> columns = [] {
    std::vector<const Column*> all;
    for (const Column& field : fields)
        all.push_back(&field);
    return all;
}();
const Table table{"wide", columns};
} // namespace wide

/// Of item's very columns, so that only its table tells its rows apart.
const Table twin{"twin", item::columns};

// Holds two connections to the same scratch database, db for the workstation under test and other
// for a second one. The constructor creates the item table with a plain index on code, so repeated
// codes are allowed unless a test adds a unique index. The query named all is const: tests derive
// narrower queries from it and leave it as it is.
class Store : public EngineTest {
protected:
    Store()
    {
        db.createTable(item::table);
        db.createIndex({"code", {item::code}});
    }

    // Returns the row as saved, so that a test can change it or remove it later by its identity.
    Row add(const QString& code, Decimal quantity = 0)
    {
        return db.save(Row(item::table, {{item::code, code}, {item::quantity, quantity}}));
    }

    static QStringList codes(const Rows& rows)
    {
        QStringList list;
        for (const Row& row : rows)
            list << row[item::code];
        return list;
    }
    // An empty condition takes the whole table. Sorting by code makes the result comparable with a
    // fixed list, whatever order the rows were added in.
    QStringList codes(const Expr& condition = {}) { return codes(db.rows(all.where(condition).orderBy({item::code}))); }

    Database db{scratch.location()};
    Database other{scratch.location()};
    const Query all = from(item::table);
};
ON_BOTH_ENGINES(Store);

namespace {

/// Each row's values in the order of its columns.
QList<QList<Value>> valuesOf(const Rows& rows)
{
    QList<QList<Value>> values;
    for (const Row& row : rows) {
        values.emplace_back();
        for (int index = 0; index < int(row.columns().size()); ++index)
            values.back() << row.at(index);
    }
    return values;
}

} // namespace

TEST_P(Store, KeepsEveryKindOfValue)
{
    // A row with nothing set. Its date is the empty one, which sorts before 2024, so this row is
    // rows[0] below and the full one rows[1].
    db.save(Row(item::table));
    db.save(Row(item::table, {{item::code, "'; --?\\ "},
                              {item::name, "A許功蓋"},
                              {item::quantity, -99999999.9985_d},
                              {item::since, QDate(2024, 2, 29)},
                              {item::sold, true},
                              {item::serial, 7}}));
    const Rows rows = db.rows(all.orderBy({item::since}));
    // Fields that were not set must read as their kind's empty value and not as some null of the
    // engine.
    for (const Column& column : rows[0].columns())
        EXPECT_EQ(rows[0].value(column), column.empty());
    // Blanks at the end of a text are dropped, while quotes, question marks and backslashes pass
    // through unharmed.
    EXPECT_EQ(rows[1][item::code], "'; --?\\");
    // The field has 6 places and a Chinese character takes two: A許功 needs 1 + 2 + 2 = 5, and 蓋
    // would make it 7, so the text is cut before it rather than through it.
    EXPECT_EQ(rows[1][item::name], "A許功");
    // Three decimals are kept and a half goes away from zero, so -99999999.9985 is stored as
    // -99999999.999.
    EXPECT_EQ(rows[1][item::quantity], -99999999.999_d);
    EXPECT_EQ(rows[1][item::since], QDate(2024, 2, 29));
    EXPECT_TRUE(rows[1][item::sold]);
    // Empty values must also be found by plain equality. A null in the database would match
    // neither comparison and the count would be 0.
    EXPECT_EQ(db.count(all.where(item::since == QDate() && item::sold == false)), 1);
    EXPECT_EQ(db.count(all.where(item::quantity == -99999999.999_d && item::serial == 7)), 1);
    EXPECT_EQ(db.lookup(item::since, item::code == "none"), QDate());
    EXPECT_EQ(db.value(all.select({lookup(item::since, item::code, "none")})), QDate());
    EXPECT_EQ(db.execute("SELECT quantity FROM item WHERE serial = 7")[0].at(0), -99999999.999_d);

    // Bare values are those of the rows, though one list carries them all.
    QList<QList<Value>> bare;
    db.eachValues(all.orderBy({item::since}),
                  [&](std::span<const Value> values) { bare << QList(values.begin(), values.end()); });
    EXPECT_EQ(bare, valuesOf(rows));

    // So are figures, which come as bare numbers after the values that lead them; a text among them is refused.
    std::vector<std::pair<QString, std::vector<Decimal>>> figures;
    // The 1 says how many leading columns arrive as values. Here code does, while quantity and
    // serial follow as numbers.
    db.eachFigures(all.select({item::code, item::quantity, item::serial}).orderBy({item::since}), 1,
                   [&](std::span<const Value> values, std::span<const Decimal> numbers) {
                       figures.emplace_back(values[0].text(), std::vector(numbers.begin(), numbers.end()));
                   });
    const std::vector<std::pair<QString, std::vector<Decimal>>> stored{{"", {0, 0}},
                                                                       {"'; --?\\", {-99999999.999_d, 7}}};
    EXPECT_EQ(figures, stored);
    // With one leading value, code falls among the figures, and a text there has to raise an error
    // rather than count as 0.
    EXPECT_THROW(db.eachFigures(all.select({item::quantity, item::code}), 1, [](auto, auto) {}), Error);
}

TEST_P(Store, ReadsLinesFromTheEngineAsTheDriverReadsThem)
{
    // Texts of every length read over one another, and, on SQLite, what another program may have stored there: a
    // blob in a text, a text, real or blob in a number, a number as a date, a text or real flag.
    db.insert({Row(item::table, {{item::code, "ABCDEFGHIJ"}, {item::serial, 1}}),
               Row(item::table, {{item::code, "B"}, {item::serial, 2}}), Row(item::table, {{item::serial, 3}}),
               Row(item::table, {{item::code, "許功蓋"}, {item::serial, 4}})});
    if (GetParam() == Engine::Sqlite) {
        db.execute("INSERT INTO item (code, name, quantity, since, sold, serial)"
                   " VALUES (12, 1.5, '12.5', '2024-02-29', 'false', 5), ('N', x'', 2.25, 20240229, 2.0, 6),"
                   " (x'4142', 'A', x'3132', '', 'true', 7), ('R', 1.0, 'x', '', 0.0, 8)");
    }
    const Query lines = all.orderBy({item::serial});
    // The spans handed to the callback are copied here, one list for each line, and are compared
    // afterwards with what db.rows gives for the same query.
    QList<QList<Value>> read;
    QList<Value> kept;
    db.eachValues(lines, [&](std::span<const Value> values) {
        read << QList(values.begin(), values.end());
        // Keeps a single value beyond its callback. Later lines of other lengths are read after
        // it, so a value that merely pointed into a reused buffer would show their text.
        kept << values[0];
    });
    const QList<QList<Value>> ofRows = valuesOf(db.rows(lines));
    ASSERT_EQ(read, ofRows);
    // A value kept from a line stays as it was read.
    for (int line = 0; line < read.size(); ++line)
        EXPECT_EQ(kept[line], ofRows[line][0]);
    if (GetParam() == Engine::Sqlite) {
        // The four common rows come first, so index 4 is the row with serial 5: the number 12
        // reads as text, the text '12.5' as a number and the text 'false' as a flag.
        EXPECT_EQ(read[4], (QList<Value>{"12", "1.5", 12.5_d, QDate(2024, 2, 29), false, 5}));
        // Blobs are read by their bytes: x'4142' is the text AB, and x'3132' the text 12 and so
        // the number 12. An empty text is the empty date.
        EXPECT_EQ(read[6], (QList<Value>{"AB", "A", 12, QDate(), true, 7}));
        // A text that is no number, here x, reads as 0, and the real 1.0 keeps its decimal when
        // read as text.
        EXPECT_EQ(read[7], (QList<Value>{"R", "1.0", 0, QDate(), false, 8}));
    }
    // What no row holds reads as each kind's empty value.
    const Query missing =
        all.select({lookup(item::code, item::code, "none"), lookup(item::quantity, item::code, "none"),
                    lookup(item::since, item::code, "none"), lookup(item::sold, item::code, "none")});
    QList<QList<Value>> empty;
    db.eachValues(missing, [&](std::span<const Value> values) { empty << QList(values.begin(), values.end()); });
    EXPECT_EQ(empty, valuesOf(db.rows(missing)));
    EXPECT_EQ(empty.front(), (QList<Value>{"", 0, QDate(), false}));
}

TEST_P(Store, AReadThatTheEngineBreaksOffFailsRatherThanEndingEarly)
{
    // The serials fall as the codes rise, so in code order A and B yield good values and C, with
    // serial 0, is the one that overflows. A reader that took the error for the end of the data
    // would return two rows and look successful.
    db.insert({Row(item::table, {{item::code, "A"}, {item::serial, 2}}),
               Row(item::table, {{item::code, "B"}, {item::serial, 1}}),
               Row(item::table, {{item::code, "C"}, {item::serial, 0}})});
    // The last row's value is ABS(-9223372036854775808), which SQLite fails in the step to that row.
    const Expr magnitude =
        Expr::compose(intField("magnitude"), "ABS({} - 9223372036854775807 - 1)", {Expr(item::serial)});
    const Query lines = all.select({item::code, magnitude}).orderBy({item::code});
    // Four separate ways to fetch the same lines. Each must notice the failure itself, hence one
    // entry for each and its name in the message.
    const std::pair<const char*, std::function<void()>> readers[] = {
        {"rows", [&] { db.rows(lines); }},
        {"statement", [&] { db.execute("SELECT ABS(serial - 9223372036854775807 - 1) FROM item ORDER BY code"); }},
        {"values", [&] { db.eachValues(lines, [](auto) {}); }},
        {"figures", [&] { db.eachFigures(lines, 1, [](auto, auto) {}); }},
    };
    for (const auto& [name, read] : readers)
        EXPECT_THROW(read(), StoreError) << name;
}

TEST_P(Store, SumsExactly)
{
    // 1234.1 has no exact binary form, so summing it 20,000 times in floating point drifts. The
    // exact total is 1234.1 * 20000 = 24682000.
    db.insert(Rows(20'000, Row(item::table, {{item::quantity, 1234.1_d}})));
    EXPECT_EQ(db.value(all.select({sum(item::quantity)})), 24'682'000);
    // The rows share the empty code and form one group. Each contributes 1234.1 - 1234 = 0.1, and
    // 20,000 of those make 2000.
    EXPECT_EQ(db.value(all.select({sum(item::quantity - 1234_d)}).groupBy({item::code})), 2000);

    add("A", 0.1_d);
    // The field keeps three decimals, so adding 0.2004 to 0.1 leaves 0.3, which the equality below
    // must find although 0.1 + 0.2 is not 0.3 in binary.
    db.add(item::quantity, 0.2004_d, item::code == "A");
    EXPECT_THAT(codes(item::quantity == 0.3_d), ElementsAre("A"));
}

TEST_P(Store, ProductsAndQuotientsRunOnlyWhereTheyAreExact)
{
    // Traced through third: 0.105 * 3 = 0.315, divided by 1.05 is 0.3. For B, -2.1 * 3 = -6.3,
    // divided by 1.05 is -6. Together they make -5.7.
    add("A", 0.105_d);
    add("B", -2.1_d);
    const Expr third = roundedTo(exactQuotient(exactProduct(item::quantity, 3), 1.05_d), 1);
    const Query thirds = all.select({sum(third)});
    const Query exactly = all.select({exactSum(third)});
    // An engine without exact arithmetic must refuse the query with an error. A total that is
    // slightly off would be worse than none, so both the rounded quotient and the plain exactSum
    // are expected to throw.
    if (!db.computesExactly()) {
        EXPECT_THROW(db.value(thirds), Error);
        EXPECT_THROW(db.value(all.select({exactSum(item::quantity)})), Error);
        return;
    }
    for (const Query& total : {thirds, exactly}) {
        EXPECT_EQ(db.value(total.where(item::code == "A")), 0.3_d);
        EXPECT_EQ(db.value(total), -5.7_d);
        // A sum over no rows is 0 here, not the null that SQL's own SUM returns.
        EXPECT_EQ(db.value(total.where(item::code == "C")), 0);
    }
    // -0.525 exactly: a half, which goes away from zero as the rules round.
    EXPECT_EQ(db.value(all.select({roundedTo(exactQuotient(item::quantity, 4), 2)}).where(item::code == "B")), -0.53_d);
}

TEST_P(Store, AGroupingIsPlannedForItsValuesEachTime)
{
    add("A", 1);
    // Counts the prepared grouping statements on this table that the server still holds. The view
    // shows those of the asking session alone, so it has to be read through db, the connection
    // that ran them.
    const auto keptOnTheServer = [&](const QString& table) {
        if (db.engine() == Engine::Sqlite)
            return 0;
        // After five runs the server would keep one plan for any values.
        int kept = 0;
        for (const Row& statement : db.execute("SELECT statement FROM pg_prepared_statements"))
            kept += statement.at(0).text().contains(table) && statement.at(0).text().contains("GROUP BY");
        return kept;
    };
    const Query grouping = all.select({item::code, sum(item::quantity)}).groupBy({item::code});
    // Seven rounds, with two reads in each, go well past the five runs after which a kept
    // statement could settle on one plan.
    for (int run = 0; run < 7; ++run) {
        EXPECT_EQ(db.rows(grouping).size(), 1);
        int totals = 0;
        db.eachValues(grouping, [&](std::span<const Value>) { ++totals; });
        EXPECT_EQ(totals, 1);
    }
    EXPECT_EQ(keptOnTheServer("\"item\""), 0);
    EXPECT_EQ(codes(), QStringList{"A"});
}

namespace {

Expr inStock()
{
    return isNonZero(item::quantity);
}

/// The engine's plan for a query of text values, as text. The server explains no prepared statement, so it is given
/// the values written out.
QString planOf(Database& db, const Query& query)
{
    // Fills the placeholders from left to right, replacing the first question mark still there. A
    // value containing one would be mistaken for the next placeholder, so queries given to this
    // function must use texts without it. Quotes inside a value are doubled to keep the literal
    // whole.
    const Expr statement = query.statement();
    const bool sqlite = db.engine() == Engine::Sqlite;
    QString sql = statement.sql();
    QList<Value> values = statement.parameters();
    if (!sqlite) {
        for (const Value& value : values)
            sql.replace(sql.indexOf('?'), 1, "'" + value.text().replace("'", "''") + "'");
        values.clear();
    }
    QStringList steps;
    // The readable step is in the last column on both engines: SQLite puts numbers before it, and
    // PostgreSQL returns a single column.
    for (const Row& step : db.execute((sqlite ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + sql, values))
        steps << step.at(int(step.columns().size()) - 1).text();
    return steps.join('\n');
}

} // namespace

TEST_P(Store, APartialIndexServesTheQueriesThatStateItsCondition)
{
    // The database knows the index as item_stocked, the table's name put before this one. It holds
    // just the rows whose quantity is not zero.
    db.createIndex({.name = "stocked", .columns = {item::code}, .condition = inStock});
    // A value would be passed as a parameter, which no index can hold.
    EXPECT_THROW(
        db.createIndex({.name = "dear", .columns = {item::code}, .condition = [] { return item::quantity > 5; }}),
        Error);
    // Two thousand rows of A without stock make the index on code a poor choice for finding the
    // three that have some, which is what should lead the planner to the partial index.
    db.insert(Rows(2000, Row(item::table, {{item::code, "A"}})));
    for (const Decimal& quantity : {2_d, 0.001_d, -1_d})
        add("A", quantity);
    add("B", 3);
    // The planner of the server needs statistics on the fresh rows, and might still read so small
    // a table from end to end. With that discouraged, the plan shows which index it prefers.
    if (db.engine() == Engine::Postgres) {
        db.execute("ANALYZE");
        db.execute("SET enable_seqscan = off");
    }

    const Query stockedA = all.select({item::quantity}).where(item::code == "A" && inStock());
    EXPECT_THAT(db.rows(stockedA), testing::SizeIs(3));
    // Negative stock is stock too: 2 + 0.001 - 1 = 1.001.
    EXPECT_EQ(db.value(from(item::table).select({sum(item::quantity)}).where(item::code == "A" && inStock())), 1.001_d);
    EXPECT_THAT(planOf(db, stockedA).toStdString(), testing::HasSubstr("item_stocked"));
    // Without the condition the query also wants the rows of zero quantity, which the partial
    // index lacks, so using it would lose them.
    EXPECT_THAT(planOf(db, all.where(item::code == "A")).toStdString(),
                testing::Not(testing::HasSubstr("item_stocked")));
}

TEST_P(Store, OrdersAndMatchesAlike)
{
    // Chosen so that the wildcards of LIKE occur as plain characters: A_1 and a% have to be told
    // from AB1 and b.
    for (const char* code : {"b", "王", "A_1", "", "a%", "B", "AB1", "李"})
        add(code);
    // Codes sort by character number: B (42 hex) before the underscore (5F), capitals before small
    // letters, and 李 (674E) before 王 (738B).
    EXPECT_THAT(codes(), ElementsAre("", "AB1", "A_1", "B", "a%", "b", "李", "王"));
    EXPECT_THAT(codes(item::code == "B  "), ElementsAre("B"));
    // In beginsWith and contains the characters _ and % stand for themselves. In matchesPattern
    // below they are wildcards, so A_1 finds AB1 as well.
    EXPECT_THAT(codes(beginsWith(item::code, "A_")), ElementsAre("A_1"));
    EXPECT_THAT(codes(contains(item::code, "%")), ElementsAre("a%"));
    EXPECT_THAT(codes(contains(item::code, "b")), ElementsAre("b"));
    EXPECT_THAT(codes(matchesPattern(item::code, "A_1")), ElementsAre("AB1", "A_1"));
    EXPECT_THAT(codes(matchesPattern(item::code, "b%")), ElementsAre("b"));

    // Rows sorted in memory by sortBy follow another order than the database does: 王 comes before
    // 李 here and after it above.
    Rows chinese = db.rows(all.where(item::code > "z"));
    sortBy(chinese, {item::code});
    EXPECT_THAT(codes(chinese), ElementsAre("王", "李"));
}

TEST_P(Store, CaseAndWidthDifferWhateverTheServersCollation)
{
    // The test server sorts by ICU's zh-TW rules, where "a01" and the full-width "Ａ01" fall between "A" and "B".
    for (const char* code : {"a01", "B1", "Ａ01", "A01", "ａ"})
        add(code);
    // By character number A is 41 hex, a is 61, the full-width Ａ is FF21 and ａ is FF41. Neither
    // case nor width is folded, so these are five distinct codes in that order.
    EXPECT_THAT(codes(), ElementsAre("A01", "B1", "a01", "Ａ01", "ａ"));
    EXPECT_THAT(codes(beginsWith(item::code, "A")), ElementsAre("A01"));
    // B1 sorts after the end B and stays out. Under the server's own collation a01 and the
    // full-width Ａ01 would fall inside.
    EXPECT_THAT(codes(inCodeRange(item::code, "A", "B")), ElementsAre("A01"));
    EXPECT_THAT(codes(item::code > "Z" && item::code < "ｚ"), ElementsAre("a01", "Ａ01", "ａ"));
    EXPECT_THAT(codes(item::code == "a01"), ElementsAre("a01"));
    EXPECT_EQ(db.value(all.select({maximum(item::code)})), Value("ａ"));
}

TEST_P(Store, ARangeUpToPrefixTakesTheCodesThatBeginWithItsEnd)
{
    for (const char* code : {"", "C1", "C10", "C1%", "C2", "C3", "C30", "D", "王", "王子"})
        add(code);
    // A code is taken if it is not below first and is either not above last or begins with it.
    // From C2 to C3 that adds C30, which sorts after C3. From C10 to C2 it leaves out C1%, since %
    // sorts before 0. An empty last sets no upper end, blanks after it are ignored, and _ and %
    // are literal.
    const struct {
        QString first, last;
        QStringList expected;
    } ranges[] = {
        {"C1", "C1", {"C1", "C1%", "C10"}},
        {"C1_", "C1_", {}},
        {"C1%", "C1%", {"C1%"}},
        {"C2", "C3", {"C2", "C3", "C30"}},
        {"C2", "C3  ", {"C2", "C3", "C30"}},
        {"", "C1", {"", "C1", "C1%", "C10"}},
        {"C10", "", {"C10", "C2", "C3", "C30", "D", "王", "王子"}},
        {"C10", "C2", {"C10", "C2"}},
        {"C30", "C3", {"C30"}},
        {"D", "C3", {}},
        {"王", "王", {"王", "王子"}},
        {"", "", {"", "C1", "C1%", "C10", "C2", "C3", "C30", "D", "王", "王子"}},
    };
    for (const auto& [first, last, expected] : ranges)
        EXPECT_EQ(codes(inCodeRangeUpToPrefix(item::code, first, last)), expected)
            << first.toStdString() << "~" << last.toStdString();
    // The whole-code range stops at its end.
    EXPECT_THAT(codes(inCodeRange(item::code, "C1", "C1")), ElementsAre("C1"));
}

TEST_P(Store, WritesOnlyChangedFieldsAndSeesConflicts)
{
    // Another workstation stores a quantity of 5 after this one read the row.
    struct Case {
        // One save tried against the stale row: the policy, the field this workstation changes,
        // and the expected outcome joined with the name and quantity then stored.
        OnConflict onConflict;
        std::pair<Column, Value> mine;
        QString stored;
    };
    const Case cases[] = {
        {OnConflict::Overwrite, {item::name, "mine"}, "mine 5"},
        {OnConflict::Overwrite, {item::quantity, 9_d}, " 9"},
        {OnConflict::FailOnSameFields, {item::name, "mine"}, "mine 5"},
        {OnConflict::FailOnSameFields, {item::quantity, 9_d}, "conflict  5"},
        {OnConflict::Fail, {item::name, "mine"}, "conflict  5"},
        {OnConflict::Fail, {item::quantity, 9_d}, "conflict  5"},
    };
    for (const auto& [onConflict, mine, stored] : cases) {
        // An empty condition clears the table, so each case starts from one row with quantity 1.
        db.remove(item::table, {});
        const Row read = add("A", 1);
        // Works on a copy, so that read still holds the quantity 1 it was loaded with while the
        // table says 5.
        other.save(Row(read).set(item::quantity, 5));
        QString outcome;
        try {
            // Writing just the changed field is what lets a new name and the other station's 5
            // both survive. FailOnSameFields objects when both changed the same field, and Fail
            // when the row changed at all.
            db.save(Row(read).setValue(mine.first, mine.second), onConflict);
        } catch (const StoreError& error) {
            outcome = error.kind() == StoreError::Kind::Conflict ? "conflict " : "failed ";
        }
        const Row now = *db.first(all);
        // The name is empty after a conflict, which leaves two blanks in a row: "conflict " and ""
        // and " " and "5".
        EXPECT_EQ(outcome + now[item::name] + " " + now[item::quantity].toString(), stored)
            << int(onConflict) << " " << mine.first.name;
    }

    // Nothing to write fails only when the row is gone.
    const Row read = *db.first(all);
    other.save(Row(read).set(item::name, "theirs"));
    // The other station renamed the row, but read has no change of its own to write, so even the
    // strictest policy lets it pass.
    EXPECT_NO_THROW(db.save(read, OnConflict::Fail));
    other.remove(read);
    // The table has a row again when the saves below run. They must still fail instead of landing
    // on this one, whatever identity it was given.
    add("successor");
    EXPECT_THROW(db.save(Row(read).set(item::quantity, 9)), StoreError);
    EXPECT_THROW(db.save(read, OnConflict::Fail), StoreError);
}

TEST_P(Store, ARowIsNotTakenForChangedElsewhereByHowItsValuesAreStored)
{
    db.save(Row(item::table, {{item::code, "'; --?\\"},
                              {item::name, "A許功"},
                              {item::since, QDate(2024, 2, 29)},
                              {item::sold, true},
                              {item::serial, 7}}));
    db.save(Row(item::table, {{item::code, "empty"}}));
    // Three tenths added one by one are no 0.3 in floating point.
    for (int times = 0; times < 3; ++times)
        db.add(item::quantity, 0.1_d, item::serial >= 0);
    // Fail compares the row as read with the row as stored. Nobody else touched these, so a throw
    // would mean that a value, such as the summed 0.3 or an empty date, did not compare equal to
    // itself after the round trip.
    for (Row row : db.rows(all))
        EXPECT_NO_THROW(db.save(row.set(item::name, "mine"), OnConflict::Fail)) << row[item::code].toStdString();
    EXPECT_EQ(db.count(all.where(item::name == "mine" && item::quantity == 0.3_d)), 2);

    // Every field of a row as wide as the widest table is compared in the one statement.
    db.createTable(wide::table);
    db.save(Row(wide::table));
    // Changes the last of 300 fields, so the same statement has to carry the new value along with
    // the comparisons.
    EXPECT_NO_THROW(db.save(db.first(from(wide::table))->setValue(wide::fields.back(), "mine"), OnConflict::Fail));
    const Row read = *db.first(from(wide::table));
    // The foreign change is in the first field and our own in the last: it has to be noticed
    // though the two do not overlap, and the earlier value must stay.
    other.save(Row(read).setValue(wide::fields.front(), "theirs"));
    EXPECT_THROW(db.save(Row(read).setValue(wide::fields.back(), "again"), OnConflict::Fail), StoreError);
    EXPECT_EQ(db.first(from(wide::table))->value(wide::fields.back()), Value("mine"));
}

TEST_P(Store, ARowGivenRoomForMoreFieldsKeepsWhatItReadAndWhatChanged)
{
    // A field that the item table does not have, as a caller might attach to a row for its own
    // use.
    const auto name = textField("supname", 8);
    add("A", 1);
    const Row read = *db.first(all);
    Row widened = read;
    widened.reserve(2);
    // Unlike set, put adds the value as if it had been read: it shows in asRead and does not mark
    // the row as changed.
    widened.put(name, "north");
    EXPECT_FALSE(widened.isChanged());
    EXPECT_EQ(widened.asRead()[name], "north");
    EXPECT_EQ(widened[item::code], "A");
    EXPECT_FALSE(read.has(name)); // the copy it was made from is its own
    EXPECT_EQ(read[item::code], "A");

    // The other order: the row is already changed when it gets more room. The value read, 1, and
    // the new one, 7, must both survive the move.
    Row changed = Row(read).set(item::quantity, 7);
    changed.reserve(1);
    changed.put(name, "south");
    EXPECT_TRUE(changed.isChanged(item::quantity));
    EXPECT_EQ(changed.asRead()[item::quantity], 1);
    EXPECT_EQ(changed[item::quantity], 7);
    // The row carries supname, which item has no column for. The save goes through because only
    // the changed quantity is written.
    db.save(changed);
    EXPECT_EQ(db.lookup(item::quantity, {}), 7);
}

TEST_P(Store, AFailedTransactionLeavesNothing)
{
    // The true makes this index unique, which turns the second A among the faults into an error.
    db.createIndex({"once", {item::code}, true});
    // The largest whole number the quantity field takes. One more, whether saved outright or added
    // in the database, needs a tenth digit and is refused.
    add("A", 999'999'999);
    const std::function<void()> faults[] = {
        [&] { add("A"); },
        [&] { add("wide", 1'000'000'000); },
        [&] { db.add(item::quantity, 1, item::code == "A"); },
        [&] {
            db.insert({Row(item::table, {{item::code, "C"}}), Row(twin, {{item::code, "D"}})});
        },
    };
    // B is added before each fault, so finding A alone afterwards shows that the work done ahead
    // of the error was undone too.
    for (const auto& fault : faults) {
        EXPECT_THROW(db.transaction([&] {
            add("B");
            fault();
        }),
                     Error);
        EXPECT_THAT(codes(), ElementsAre("A"));
        EXPECT_EQ(db.lookup(item::quantity, {}), 999'999'999);
    }
}

/// An import of a million rows would otherwise leave most of its writing to the commit, which no window can answer in.
TEST_P(Store, ALongTransactionIsWrittenToTheDataFileAsItGoesYetUndoneWhole)
{
    if (GetParam() != Engine::Sqlite)
        GTEST_SKIP() << "the server keeps its own files";
    add("A");
    const QString file = scratch.location().address;
    // Taken after A is committed, so that the size after the rollback can be compared with it
    // exactly.
    const qint64 before = QFileInfo(file).size();
    Rows rows;
    for (int row = 0; row < 50'000; ++row)
        rows.push_back(Row(item::table, {{item::code, QString("R%1").arg(row)}, {item::name, "abcdef"}}));
    qint64 during = 0;
    // The size is read inside the transaction, after the rows went in and before the refusal
    // undoes them. The refusal must come out of transaction as the same type it was thrown.
    EXPECT_THROW(db.transaction([&] {
        db.insert(rows);
        during = QFileInfo(file).size();
        throw Refusal("已停止匯入");
    }),
                 Refusal);
    EXPECT_GT(during, before + 1'000'000) << "far less than the cache holds, yet in the file before any commit";
    EXPECT_THAT(codes(), ElementsAre("A"));
    // Undoing has to give back the space too, not just hide the rows.
    EXPECT_EQ(QFileInfo(file).size(), before);

    // The same rows once more, now committed: the other connection must see 50,000 and A, in a
    // file whose structure is whole.
    db.transaction([&] { db.insert(rows); });
    EXPECT_EQ(other.count(all), 50'001);
    EXPECT_NO_THROW(checkFile(other));
    EXPECT_FALSE(integrityFault(other, [] { return true; }));
}

TEST_P(Store, LinesAreWrittenByRowIdentity)
{
    add("twin", 1);
    add("twin", 2);
    add("gone");
    // Loads the three rows as they are now. The row that the other station adds next is unknown to
    // these lines, so saving them must not remove it.
    Lines lines(db, all);
    other.save(Row(item::table, {{item::code, "theirs"}}));
    // The second of two rows with the same code. If the save went by code it could hit the first:
    // 1 + 20 gives the 21 below, while replacing the first would give 22.
    lines.rows[1].set(item::quantity, 20);
    lines.rows.pop_back();
    lines.append().set(item::code, "new");
    lines.save(db);

    EXPECT_THAT(codes(), ElementsAre("new", "theirs", "twin", "twin"));
    EXPECT_EQ(total(db.rows(all), item::quantity), 21);
}

TEST_P(Store, MovesAndListsByKeyThroughRepeatedKeys)
{
    // The rows get the numbers 1 to 5 in this order, so B is 1, 3 and 5. Sorted by code, with ties
    // by number, that is 2, 1, 3, 5, 4.
    for (const char* code : {"B", "A", "B", "C", "B"})
        add(code);
    const Cursor cursor(db, all, {item::code});
    std::vector<RowId> forward, backward, paged;
    for (auto row = cursor.first(); row; row = cursor.next(*row))
        forward.push_back(row->id());
    for (auto row = cursor.last(); row; row = cursor.previous(*row))
        backward.insert(backward.begin(), row->id());
    // Pages of two split the three Bs: 2 and 1, then 3 and 5, then 4. A pager that went on from
    // the code alone would skip or repeat some of them. The order's key is not among the selected
    // fields, so the pager has to fetch it itself.
    for (Pager pager(db, all.select({item::name}).orderBy({item::code})); !pager.atEnd();) {
        for (const Row& row : pager.nextPage(2))
            paged.push_back(row.id());
    }
    EXPECT_THAT(forward, ElementsAre(2, 1, 3, 5, 4));
    EXPECT_EQ(backward, forward);
    EXPECT_EQ(paged, forward);

    // From the last row back, by key and, where the order is no plain key, by place; ties in stored order still.
    const std::pair<Query, std::vector<RowId>> orders[] = {{all.select({item::name}).orderBy({item::code}), forward},
                                                           {all.orderByDescending({item::code}), {4, 1, 3, 5, 2}}};
    for (const auto& [query, order] : orders) {
        std::vector<RowId> fromLast;
        for (Pager pager(db, query, Pager::From::Last); !pager.atEnd();) {
            // From the last end the rows come backwards, 4 and then 5, and putting each at the
            // front restores the query's order.
            for (const Row& row : pager.nextPage(2))
                fromLast.insert(fromLast.begin(), row.id());
        }
        EXPECT_EQ(fromLast, order);
    }
}

TEST_P(Store, WorkstationsWaitForEachOtherAndSurviveDeadlocks)
{
    add("A");
    add("B");
    const auto work = [&](const char* first, const char* second) {
        Database mine(scratch.location());
        for (int round = 0; round < 2; ++round) {
            mine.transaction([&] {
                // Read inside the transaction and locked. If the work is run again after a
                // deadlock, it starts from the quantity now stored and not from one read earlier.
                const Row row = *mine.first(all.where(item::code == first).locked());
                // Long enough for both threads to hold their first row before they ask for the
                // other's, which is what brings the deadlock about.
                QThread::msleep(20);
                mine.add(item::quantity, 1, item::code == second);
                mine.save(Row(row).set(item::quantity, row[item::quantity] + 1));
            });
        }
    };
    std::thread one(work, "A", "B"), two(work, "B", "A");
    one.join();
    two.join();
    // Both rows gain 1 in each transaction: two stations with two rounds each make 4. A lost
    // update would leave less, a half-kept attempt more.
    EXPECT_THAT(codes(item::quantity == 4), ElementsAre("A", "B"));
}

// Another station reading while a long transaction settles its writes keeps them from the data file for the while:
// the transaction goes on at once, and its commit waits for the reader as ever.
TEST_P(Store, ALongTransactionGoesOnWhileAnotherStationReadsAtASettle)
{
    // A settle that waited for the reader would stand still for the whole of the ten seconds a lock is waited for.
    constexpr qint64 LockWait = 10'000;
    // The first promise tells that the reader has its snapshot open, the second lets it finish.
    std::promise<void> reading, done;
    std::thread station([&, read = done.get_future().share()] {
        Database theirs(scratch.location());
        theirs.snapshot([&] {
            theirs.count(all);
            reading.set_value();
            read.wait();
        });
    });
    std::once_flag once;
    // Reached from the transaction and again from the guard below. Setting a promise or joining a
    // thread a second time throws, so it is done once.
    const auto letGo = [&] {
        std::call_once(once, [&] {
            done.set_value();
            station.join();
        });
    };
    // Needed for the way out through an exception: a thread that is still joinable when destroyed
    // ends the program.
    const auto gone = qScopeGuard(letGo);
    reading.get_future().wait();
    QElapsedTimer settling;
    db.transaction([&] {
        settling.start();
        // As many as are written between two settles.
        db.insert(Rows(20'000, Row(item::table, {{item::code, "A"}})));
        db.insert({Row(item::table, {{item::code, "B"}})});
        EXPECT_LT(settling.elapsed(), LockWait);
        // After the time is taken, so the reader was there throughout, and before the commit,
        // which would otherwise wait for a reader that nobody lets go.
        letGo();
    });
    EXPECT_EQ(db.count(all), 20'001);
}

// The settle's flush waits for nobody, but the wait in force before it holds again after it: the commit waits for
// the reader still there, rather than failing and doing the whole work again, and so does every statement after.
TEST_P(Store, ASettleLeavesTheWaitForAnotherStationsLockAsItWas)
{
    const bool sqlite = GetParam() == Engine::Sqlite;
    // Asks the engine itself how long it waits for a lock, in milliseconds, so that a setting
    // changed behind the scenes shows.
    const auto lockWait = [&] {
        return db
            .execute(sqlite ? "PRAGMA busy_timeout"
                            : "SELECT CAST(setting AS INTEGER) FROM pg_settings WHERE name = 'lock_timeout'")
            .front()
            .at(0);
    };
    db.execute(sqlite ? "PRAGMA busy_timeout = 3000" : "SET lock_timeout = 3000");
    std::promise<void> reading, committing;
    std::thread station([&, commit = committing.get_future()] {
        Database theirs(scratch.location());
        theirs.snapshot([&] {
            theirs.count(all);
            reading.set_value();
            // Goes on reading for half a second after the commit is due. That is well within the
            // wait of three seconds set above, so a commit that waits succeeds, and one that does
            // not has to run the work again.
            commit.wait();
            QThread::msleep(500);
        });
    });
    std::once_flag once;
    const auto commitComes = [&] { std::call_once(once, [&] { committing.set_value(); }); };
    // The signal has to come before the join: if the transaction failed early, the reader would
    // still be waiting for it and the join would not return.
    const auto gone = qScopeGuard([&] {
        commitComes();
        station.join();
    });
    reading.get_future().wait();
    int runs = 0;
    db.transaction([&] {
        ++runs;
        db.insert(Rows(20'000, Row(item::table, {{item::code, "A"}})));
        commitComes();
    });
    EXPECT_EQ(runs, 1) << "the commit gave up at once";
    EXPECT_EQ(db.count(all), 20'000);
    EXPECT_EQ(lockWait(), Value(3000));
}

TEST_P(Store, AWaitInVainForARecordNamesTheRecord)
{
    add("A");
    const Query first = all.where(item::code == "A").locked();
    // Keeps the transaction open around the second connection's attempt, since the lock on A lasts
    // until it ends.
    db.transaction([&] {
        db.first(first);
        if (GetParam() == Engine::Sqlite) {
            // A file is locked as a whole, and only for writing.
            EXPECT_TRUE(other.first(first));
            return;
        }
        // A short wait, so that the test sees the lock refused without standing still.
        other.execute("SET lock_timeout = 50");
        EXPECT_THAT([&] { other.first(first); },
                    testing::ThrowsMessage<StoreError>(testing::StartsWith("目前記錄被鎖定,請重試")));
    });
}

TEST_P(Store, MaintenanceNeedsEveryoneElseGone)
{
    db.holdPresence();
    // Runs the work when nobody else is present, and the caller's own presence does not count.
    // While it runs, a newcomer is turned away.
    EXPECT_TRUE(db.exclusively([&] { EXPECT_THROW(other.holdPresence(), StoreError); }));
    other.holdPresence();
    // With both present neither may start. The work is FAIL() to show that a false answer also
    // means it was not run.
    EXPECT_FALSE(db.exclusively([] { FAIL(); }));
    EXPECT_FALSE(other.exclusively([] { FAIL(); }));
}

TEST_P(Store, ReportsTheEnginesOwnFaultsAndCarriesOn)
{
    add("A");
    const auto fill = [&] {
        // Written before the fault on purpose: the check at the end shows that it went with the
        // rest of the transaction.
        add("B");
        if (GetParam() == Engine::Postgres)
            other.execute("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity"
                          " WHERE datname = current_database() AND pid <> pg_backend_pid()");
        // Enough rows to run past the eight pages allowed on SQLite. On the server it is the first
        // statement to meet the connection that was cut.
        db.insert(Rows(2000, Row(item::table, {{item::code, "filler"}})));
    };
    if (GetParam() == Engine::Sqlite)
        db.execute("PRAGMA max_page_count = 8"); // as a full disk does
    try {
        db.transaction(fill);
        ADD_FAILURE() << "the transaction went through";
    } catch (const StoreError& error) {
        // The server's own reason, in Chinese, without the driver's empty brackets.
        if (GetParam() == Engine::Postgres)
            EXPECT_THAT(error.message().toStdString(), testing::AllOf(testing::HasSubstr("伺服器已由管理者關閉"),
                                                                      testing::Not(testing::HasSubstr("()"))));
    }
    // The same connection object is used again after the fault, and on the server this means that
    // it has to connect anew.
    EXPECT_THAT(codes(), ElementsAre("A"));
}

TEST_P(Store, AServerNotYetBackIsAnOutageUntilItIs)
{
    if (GetParam() != Engine::Postgres)
        GTEST_SKIP() << "a file has no server to wait for";
    add("A");
    const QString name = scratch.location().address.section("dbname=", 1).section(u' ', 0, 0);
    // A connection to another database of the same server, since the one under test is about to
    // refuse newcomers, this one included.
    Database server(
        {Engine::Postgres, QString(scratch.location().address).replace("dbname=" + name, "dbname=postgres")});
    const auto allowConnections = [&](bool allowed) {
        server.execute(QString("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS %2").arg(name, allowed ? "true" : "false"));
    };
    allowConnections(false);
    // Lets connections in again even if the test stops halfway, since the scratch database stays
    // closed to everyone until then.
    const auto reopen = qScopeGuard([&] { allowConnections(true); });
    // Refusing connections affects new ones and leaves open sessions alone, so those are ended as
    // well.
    server.execute("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = ?", {name});
    // Every action meanwhile is told as the outage it is, so that a screen keeps what was typed for later.
    for (int action = 1; action <= 2; ++action) {
        // The first round finds its connection cut, the second has none to begin with. Both have
        // to be reported as Disconnected.
        try {
            db.count(all);
            ADD_FAILURE() << "the server let it in";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.kind(), StoreError::Kind::Disconnected) << error.message().toStdString();
        }
    }
    allowConnections(true);
    EXPECT_EQ(db.count(all), 1);
}

TEST(IntegrityCheck, EachLineOfTheEngineIsToldInOurWordsNamingTheTableAndIndex)
{
    // Index faults name the table given by the caller, and page faults name just the page, as the
    // engine does not tie them to a table. A line that fits no known form is passed on word for
    // word after our own opening, so nothing the engine reports is lost.
    const std::pair<const char*, const char*> lines[] = {
        {"row 1 missing from index rent_ctmno", "資料表 rent 的索引 rent_ctmno 缺少第 1 筆資料"},
        {"row 12 missing from index rentn", "資料表 rent 的索引 rentn 缺少第 12 筆資料"},
        {"wrong # of entries in index rent_ctmno", "資料表 rent 的索引 rent_ctmno 筆數與資料不符"},
        {"non-unique entry in UNIQUE index rentn", "資料表 rent 的唯一索引 rentn 有重複的值"},
        {"NULL value in rent.ctmno", "資料表 rent 的欄位 ctmno 有空值"},
        {"On tree page 7 cell 2: invalid page number 99", "資料檔第 7 頁已損壞"},
        {"Page 41 is never used", "資料檔第 41 頁已損壞"},
        {"something the engine says anew", "資料表 rent 檢查有誤:something the engine says anew"},
    };
    for (const auto& [engine, ours] : lines)
        EXPECT_EQ(integrityLine("rent", engine), ours) << engine;
}

TEST(StoreOpening, SaysWhyItFails)
{
    const QTemporaryDir folder;
    QFile text(folder.filePath("text.db"));
    text.open(QIODevice::WriteOnly);
    // As long as a small database but without SQLite's header, so the engine can tell that the
    // file is none.
    text.write(QByteArray(4096, 'x'));
    text.close();

    // The third case gives a folder as host, which the PostgreSQL client takes as the place of a
    // local socket. The folder has none, so connecting fails without a network.
    const std::pair<Location, const char*> cases[] = {
        {{Engine::Sqlite, text.fileName()}, "不是資料庫"},
        {{Engine::Sqlite, folder.filePath("missing/kevra.db")}, "無法開啟資料檔"},
        {{Engine::Postgres, "host=" + folder.path()}, "無法連接資料庫伺服器"},
    };
    for (const auto& [location, reason] : cases) {
        // Opening and first use are together in the lambda, since a file may be opened without
        // complaint and be found wrong when it is first read.
        EXPECT_THAT([&] { Database(location).tableNames(); },
                    testing::ThrowsMessage<StoreError>(testing::HasSubstr(reason)));
    }
    EXPECT_EQ(text.size(), 4096);
}

/// Write permission taken away, from root too, whose permissions are not checked.
static bool makeReadOnly(const QStringList& paths, bool readOnly)
{
    for (const QString& path : paths) {
        // The right to execute stays in both cases, because without it a folder could not be
        // entered and even reading would fail.
        QFile::setPermissions(path, readOnly ? QFile::ReadOwner | QFile::ExeOwner
                                             : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (geteuid() == 0)
            QProcess::execute("chattr", {readOnly ? "+i" : "-i", path});
    }
    // Judges by the outcome, since changing the permissions may have failed silently on some file
    // systems. True means that no path can be written.
    return std::ranges::none_of(paths, [](const QString& path) { return QFileInfo(path).isWritable(); });
}

TEST(StoreOpening, AReadOnlyFolderRefusesEveryChange)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("kevra.db");
    {
        // This connection is closed at the end of the block, before the permissions go, so the
        // table and the row are in the file by then.
        Database db({Engine::Sqlite, file});
        db.createTable(item::table);
        db.save(Row(item::table, {{item::code, "A"}}));
    }
    // Declared after the folder and so run before the folder is removed, which needs its write
    // permission back. It also covers the skip below.
    const auto restore = qScopeGuard([&] { makeReadOnly({file, folder.path()}, false); });
    if (!makeReadOnly({file, folder.path()}, true))
        GTEST_SKIP() << "this file system cannot be made read-only";

    Database db({Engine::Sqlite, file});
    EXPECT_THAT(
        [&] {
            db.save(Row(item::table, {{item::code, "B"}}));
        },
        testing::ThrowsMessage<StoreError>(testing::HasSubstr("無法寫入資料檔")));
    // Reading must go on working, and the refused B must not show.
    EXPECT_EQ(db.count(from(item::table)), 1);
}

/// Pulls the plug of the server and starts it again, as an outage does. ctest runs these beside a server of their own,
/// since every other test shares the one they would otherwise pull.
class ServerRestart : public testing::Test {
protected:
    void SetUp() override
    {
        // Skipping here keeps the test body from running, so db() is not called while the two
        // optionals are still empty.
        if (!qEnvironmentVariableIsSet("KEVRA_TEST_OWN_SERVER"))
            GTEST_SKIP() << "run beside a server of its own, as the test ServerRestart.WithAServerOfItsOwn";
        scratch.emplace(Engine::Postgres);
        database.emplace(scratch->location());
        db().createTable(item::table);
    }

    // ASSERT_TRUE returns from this function and not from the test that calls it: the failure is
    // recorded and the test goes on.
    static void restartServer() { ASSERT_TRUE(restartTestServer()) << "the server did not start again"; }

    Database& db() { return *database; }
    Row add(const QString& code) { return db().save(Row(item::table, {{item::code, code}})); }

    // Declared before the connection so that it is destroyed after it: the scratch database
    // outlives the connection to it.
    std::optional<ScratchDatabase> scratch;
    std::optional<Database> database;
};

TEST_F(ServerRestart, TheFirstActionAfterwardsWorks)
{
    // Presence is tied to the connection, and each restart ends that. The last check shows that
    // reconnecting takes it up again without being asked.
    db().holdPresence();
    add("A");
    restartServer();
    // The three restarts are followed by a read, a transaction and a single save, so each kind of
    // action is once the first to find the connection gone.
    EXPECT_EQ(db().count(from(item::table)), 1);
    restartServer();
    db().transaction([&] { add("B"); });
    restartServer();
    add("C");
    EXPECT_EQ(db().count(from(item::table)), 3);
    EXPECT_FALSE(Database(scratch->location()).exclusively([] {})) << "the workstation is present again";
}

TEST_F(ServerRestart, ASaveThatTheOutageCutIsNotRepeatedAndSaysSo)
{
    // Between two statements of the save, and after its last one, before the commit.
    for (const bool afterTheLast : {false, true}) {
        // Counts how often the work was started. It must stay at 1, as running the save again by
        // itself could store it twice if the outage came around the commit.
        int runs = 0;
        EXPECT_THAT(
            [&] {
                db().transaction([&] {
                    ++runs;
                    add("A");
                    restartServer();
                    // In the first round B's statement meets the lost connection. In the second
                    // there is no further statement, and the commit is the first to notice.
                    if (!afterTheLast)
                        add("B");
                });
            },
            testing::ThrowsMessage<StoreError>(testing::StartsWith("與資料庫伺服器的連線中斷,這次的資料未存檔")))
            << afterTheLast;
        EXPECT_EQ(runs, 1);
        // Neither round may leave its A behind, and the count itself shows that the connection is
        // usable again after the error.
        EXPECT_EQ(db().count(from(item::table)), 0);
    }
}

} // namespace kevra
