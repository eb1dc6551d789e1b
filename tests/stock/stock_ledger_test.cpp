#include "stock/rules/stock_ledger.h"

#include "schema/creation.h"
#include "schema/tables.h"
#include "support/books.h"
#include "support/engines.h"

#include <thread>

namespace kevra {
namespace {

class StockLedgerTest : public EngineTest {
protected:
    StockLedgerTest()
    {
        createMissing(database);
        database.save(Row(goods::table, {{goods::goodno, "A"}}));
    }

    /// A stocktaking difference with its posting.
    static void count(Database& database, const QStringList& items, const QString& store, const Decimal& quantity)
    {
        database.transaction([&] {
            // A sheet of its own, counted from nothing.
            const QString sheet = store + "/" + items.join(',');
            StockLedger ledger;
            int key = 0;
            for (const QString& item : items) {
                database.save(Row(sgitem::table, {{sgitem::tradeno, sheet},
                                                  {sgitem::pkno, ++key},
                                                  {sgitem::goodno, item},
                                                  {sgitem::stno, store},
                                                  {sgitem::factqty, quantity},
                                                  {sgitem::tradeqty, quantity}}));
                ledger.apply(item, store, quantity);
            }
            database.save(Row(sgoods::table, {{sgoods::tradeno, sheet}, {sgoods::imaxno, key}}));
            ledger.post(database);
        });
    }

    Decimal onHand() { return database.lookup(goods::quantity, goods::goodno == "A"); }

    Database database{scratch.location()};
};
ON_BOTH_ENGINES(StockLedgerTest);

TEST_P(StockLedgerTest, UndoingIsExactAndAddsNoRow)
{
    count(database, {"A", "A"}, "", 1.0005_d);
    EXPECT_EQ(onHand(), 2.002_d);
    EXPECT_TRUE(booksBalance(database));

    StockLedger ledger;
    ledger.undo("A", "", 1.0005_d);
    ledger.undo("A", "", 1.0005_d);
    ledger.undo("GONE", "S1", 4);
    ledger.post(database);
    EXPECT_EQ(onHand(), 0);
    EXPECT_EQ(database.count(from(dgoods::table)), 1);
    EXPECT_FALSE(booksBalance(database)) << "the lines are still there";
}

TEST_P(StockLedgerTest, TwoStationsCreateEachStoreRowOnce)
{
    const auto station = [this](const QStringList& items) {
        Database own(scratch.location());
        for (int store = 0; store < 20; ++store)
            count(own, items, QString::number(store), 1);
    };
    {
        const std::jthread first(station, QStringList{"A", "UNLISTED"});
        const std::jthread second(station, QStringList{"UNLISTED", "A"});
    }
    EXPECT_EQ(onHand(), 40);
    EXPECT_TRUE(booksBalance(database));
}

} // namespace
} // namespace kevra
