/*
 * Posts stocktaking differences through StockLedger on both engines and checks what then stands in
 * dgoods, by item and store, and in goods, by item. The tests write their sheets with count, which
 * saves the lines and applies the same quantities to a ledger posted in the same transaction, so
 * that booksBalance has lines to hold against the stock. Two tests let two connections post the
 * same items at once in opposite orders, where a shared row has to be created once and added to
 * twice.
 */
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
            // Numbers the lines from 1, also where an item comes twice, and ends as their count,
            // which the sheet's row keeps as imaxno.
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
    // A line's quantity is rounded to three decimals before it is added: 1.0005 becomes 1.001 and
    // two of them 2.002, where rounding the sum would give 2.001.
    count(database, {"A", "A"}, "", 1.0005_d);
    EXPECT_EQ(onHand(), 2.002_d);
    EXPECT_TRUE(booksBalance(database));

    StockLedger ledger;
    ledger.undo("A", "", 1.0005_d);
    ledger.undo("A", "", 1.0005_d);
    // Nothing was posted for this item, so undoing it must pass without creating a row: the count
    // below stays at the one row made for A.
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
        // Both threads join at the end of this block, before the checks: 20 stores times 2
        // stations makes 40 of A.
        const std::jthread first(station, QStringList{"A", "UNLISTED"});
        const std::jthread second(station, QStringList{"UNLISTED", "A"});
    }
    EXPECT_EQ(onHand(), 40);
    EXPECT_TRUE(booksBalance(database));
}

TEST_P(StockLedgerTest, ASheetOfThousandsOfItemsPostsEachOnceWhileAnotherStationCountsThemBackwards)
{
    // More items than one statement's condition takes, some not in the catalogue, one named with trailing blanks.
    QStringList items;
    // Numbers 7, 107 and so on up to 1107 stay out of goods, twelve of them. The other 1188 and
    // the constructor's A make the 1189 expected below.
    database.transaction([&] {
        for (int item = 0; item < 1200; ++item) {
            items << QString("I%1").arg(item, 4, 10, QChar('0'));
            if (item % 100 != 7)
                database.save(Row(goods::table, {{goods::goodno, items.back()}}));
        }
    });
    items << "A  ";
    QStringList backwards = items;
    std::ranges::reverse(backwards);
    const auto station = [this](const QStringList& items) {
        Database own(scratch.location());
        for (const QString store : {"S0", "S1", "S2"})
            count(own, items, store, 1);
    };
    {
        const std::jthread first(station, items);
        const std::jthread second(station, backwards);
    }
    EXPECT_EQ(database.count(from(dgoods::table)), 3 * 1201) << "a row for each store and item, unlisted ones too";
    EXPECT_EQ(database.count(from(dgoods::table).where(dgoods::quantity == 2)), 3 * 1201);
    EXPECT_EQ(database.count(from(goods::table).where(goods::quantity == 6)), 1189);
    EXPECT_TRUE(booksBalance(database));
}

} // namespace
} // namespace kevra
