/*
 * Checks that stock figures rebuilt from the document lines match those kept while the lines were
 * posted. post writes a line and books its movement through a StockLedger, so the tests start from
 * sound books; figures turns dgoods and goods into strings to compare around recomputeStock. The
 * tests then damage the books, cut a run short, switch the stocktaking module, or post from a
 * second thread during a run.
 */
#include "installation.h"
#include "maintenance/rules/stock_recompute.h"
#include "stock/rules/stock_ledger.h"
#include "support/books.h"

#include <future>

namespace kevra {

namespace {

class StockRecompute : public testing::TestWithParam<Engine> {
protected:
    /// A document line, posted as the screens post it.
    static void post(Database& db, const Table& lines, const QString& store, const QString& item, Decimal moved,
                     const std::vector<std::pair<Column, Value>>& more = {})
    {
        // The direction is found by the table's address, so callers must pass the table object
        // itself, not a copy. The two outward tables hold what leaves as a positive number: moved
        // -3 is stored as tradeqty 3, while the ledger still gets -3.
        const bool outwards = &lines == &rtopitem::table || &lines == &ibitem::table;
        Row line(lines, {{sgitem::goodno, item}, {sgitem::tradeqty, outwards ? -moved : moved}});
        for (const auto& [column, value] : more)
            line.setValue(column, value);
        db.save(line.has(sgitem::stno) ? line.set(sgitem::stno, store) : line);
        StockLedger ledger;
        ledger.apply(item, store, moved);
        ledger.post(db);
    }

    QStringList figures()
    {
        QStringList lines;
        for (const Row& row : db.rows(from(dgoods::table).orderBy({dgoods::stno, dgoods::goodno})))
            lines << row[dgoods::stno] + "/" + row[dgoods::goodno] + "=" + row[dgoods::quantity].toString();
        for (const Row& row : db.rows(from(goods::table)))
            lines << row[goods::goodno] + "=" + row[goods::quantity].toString();
        return lines;
    }

    void SetUp() override
    {
        db.insert({Row(goods::table, {{goods::goodno, "A"}}), Row(goods::table, {{goods::goodno, "B"}})});
    }

    // Must stay declared before db, whose initializer reads from it.
    Installation here{GetParam()};
    Database& db = here.db();
};

} // namespace

TEST_P(StockRecompute, LeavesSoundBooksAloneAndRepairsDamagedOnes)
{
    db.save(Row(inp::table, {{inp::stno, "S1"}}));
    post(db, ipitem::table, "S1", "A", 10);
    post(db, ibitem::table, "", "A", -1);
    // Each line rounds to 1.001 before it is summed: 10 - 1.001 - 1.001 gives S1/A=7.998, where
    // the unrounded sum 2.001 would give 7.999.
    post(db, rtopitem::table, "S1", "A", -1.0005_d);
    post(db, rtopitem::table, "S1", "A", -1.0005_d);
    post(db, rtobitem::table, "S2", "A", 2);
    post(db, sgitem::table, "S2", "A", -2);
    post(db, rtopitem::table, "S1", "GONE", -3);
    // GONE has no goods row, so it appears under its store but has no total. A totals -1 + 7.998 +
    // 0 = 6.998.
    const QStringList sound{"/A=-1", "S1/A=7.998", "S1/GONE=-3", "S2/A=0", "A=6.998", "B=0"};
    const QStringList before = everything(db);
    recomputeStock(db, here.context.settings);
    EXPECT_EQ(figures(), sound);
    EXPECT_EQ(everything(db), before);

    db.update({}, {{goods::quantity, 99}});
    db.update({}, {{dgoods::quantity, 5}});
    db.remove(dgoods::table, dgoods::stno == "S2");
    // The second S1/A row and the blank one must both vanish again, and the removed S2 row must
    // return.
    db.insert({Row(dgoods::table, {{dgoods::stno, "S1"}, {dgoods::goodno, "A"}}), Row(dgoods::table)});
    const QStringList damaged = figures();
    // An exception from the callback must undo the whole run, so the figures stay as damaged as
    // they were.
    EXPECT_THROW(recomputeStock(db, here.context.settings, [](const QString&) { throw Error("cut short"); }), Error);
    EXPECT_EQ(figures(), damaged);
    recomputeStock(db, here.context.settings);
    EXPECT_EQ(figures(), sound);
}

TEST_P(StockRecompute, CountsStocktakingOnlyWhileItsModuleIsOn)
{
    db.save(Row(inp::table, {{inp::tradeno, "P1"}, {inp::stno, "S1"}}));
    db.save(Row(sgoods::table, {{sgoods::tradeno, "T1"}, {sgoods::imaxno, 1}}));
    post(db, ipitem::table, "S1", "A", 10, {{ipitem::tradeno, "P1"}, {ipitem::line_no, 1}});
    post(db, sgitem::table, "S1", "A", -2,
         {{sgitem::tradeno, "T1"}, {sgitem::pkno, 1}, {sgitem::baseqty, 10}, {sgitem::factqty, 8}});
    // The order matters: the books start at 8, the first case takes them to 10 by leaving out the
    // -2, and the second has to bring them back to 8.
    const struct {
        const char* module;
        Stocktaking stocktaking;
        QStringList expected;
    } cases[] = {
        {"0", Stocktaking::Ignored, {"S1/A=10", "A=10", "B=0"}},
        {"1", Stocktaking::Counted, {"S1/A=8", "A=8", "B=0"}},
    };
    for (const auto& [module, stocktaking, expected] : cases) {
        here.context.settings.set(pos::stocktakingModule, module);
        recomputeStock(db, here.context.settings);
        EXPECT_EQ(figures(), expected) << module;
        EXPECT_TRUE(booksBalance(db, stocktaking)) << module;
    }
}

TEST_P(StockRecompute, APostingMeanwhileIsNotLost)
{
    post(db, rtobitem::table, "S1", "B", 4);
    db.update({}, {{goods::quantity, 99}});
    // Declared out here because a future from std::async waits in its destructor. Inside the
    // callback it would wait for a posting that itself waits for the recompute to end.
    std::future<void> posting;
    recomputeStock(db, here.context.settings, [&](const QString& item) {
        if (item != "A")
            return;
        posting = std::async(std::launch::async, [&] {
            Database other(here.scratch.location());
            other.transaction([&] { post(other, rtobitem::table, "S1", "B", 1); });
        });
        // The posting must still be held up by the running recompute; it goes through afterwards
        // and makes 4 + 1 = 5.
        EXPECT_EQ(posting.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    });
    posting.get();
    EXPECT_EQ(figures(), QStringList({"S1/B=5", "A=0", "B=5"}));
}

ON_BOTH_ENGINES(StockRecompute);

} // namespace kevra
