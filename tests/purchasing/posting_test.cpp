/*
 * Checks what saving, editing and deleting purchases and returns does to item quantities, average
 * costs and store stock. An edit or delete first takes out the lines as they are stored, and an
 * edit then adds the new ones, so the tests compare the item's quantity and cost after each step.
 * The last test lets two workstations post at the same time on the same data folder.
 */
#include "purchases.h"

#include <thread>

namespace kevra {
namespace {

class PurchasePosting : public PurchasingRules {
protected:
    QString itemA() { return listed({*database.find(goods::goodno, "A")}, {goods::quantity, goods::cost}); }
    QString stores() { return stored(database, {dgoods::stno, dgoods::goodno, dgoods::quantity}); }
    void correctCosts(bool on) { context.settings.set(pos::averageCostFollowsChanges, on ? "1" : "0"); }
    Row edit(const Row& header, const std::vector<Bought>& items)
    {
        return saveDocument(context, Purchase{header, Buyer::lines(ipitem::table, items)});
    }
};
ON_BOTH_ENGINES(PurchasePosting);

TEST_P(PurchasePosting, AveragesEachLineOnTheOneBeforeAndTakesItOutAgain)
{
    correctCosts(true);
    buyer.receive("P1", {{"A", 10, 100}});
    // Tax mark 2 means that the price includes 5% tax: 126 ÷ 1.05 = 120, and (1000 + 1200) ÷ 20 =
    // 110.
    buyer.receive("P2", {{"A", 10, 126}}, {{inp::taxmark, 2}});
    EXPECT_EQ(itemA(), "20 110");
    // At a rate of 30 the lines cost 120 and 150. The first gives (2200 + 600) ÷ 25 = 112, the
    // second (2800 + 2250) ÷ 40 = 126.25. The January date must not move the item's last receipt
    // back from 15 March.
    buyer.receive("P3", {{"A", 5, 4}, {"A", 15, 5}}, {{inp::exrate, 30}, {inp::tradedate, QDate(2024, 1, 2)}});
    EXPECT_EQ(itemA(), "40 126.25");
    EXPECT_EQ(database.lookup(goods::lastin, goods::goodno == "A"), QDate(2024, 3, 15));

    deleteDocument(context, Purchase{Row(inp::table, {{inp::tradeno, "P3"}})});
    deleteDocument(context, Purchase{Row(inp::table, {{inp::tradeno, "P2"}})});
    deleteDocument(context, Purchase{Row(inp::table, {{inp::tradeno, "P2"}})});
    EXPECT_EQ(itemA(), "10 100");
}

TEST_P(PurchasePosting, CostStaysWhereNoAverageCanBeHad)
{
    database.update(goods::goodno == "A", {{goods::cost, 7}});
    buyer.sendBack("Q1", {{"A", 5, 90}});
    // The stock goes from -5 to 0, which leaves nothing to divide by, so the cost stays 7.
    buyer.receive("P1", {{"A", 5, 100}});
    EXPECT_EQ(itemA(), "0 7");
    // A price of 0 does not pull the cost down either. GONE has no item row, yet its store stock
    // is still counted.
    buyer.receive("P2", {{"A", 5, 0}, {"GONE", 2, 1}});
    EXPECT_EQ(itemA(), "5 7");
    EXPECT_EQ(stores(), "W1 A 5 | W1 GONE 2");
}

TEST_P(PurchasePosting, CostNeverEndsBelowZero)
{
    correctCosts(true);
    buyer.receive("P1", {{"A", 2, 100}});
    const Row second = buyer.receive("P2", {{"A", 10, 150}});
    database.update(goods::goodno == "A", {{goods::cost, 100}});
    // Taking out 10 at 150 from 12 at 100 leaves -300 for 2 pieces; adding them back gives 1200 ÷
    // 12 = 100. Correcting the negative cost halfway would spoil that result. The delete below
    // ends at the negative value, so there the old cost stays.
    edit(second, {{"A", 10, 150}});
    EXPECT_EQ(itemA(), "12 100"); // by way of -150
    deleteDocument(context, Purchase{Row(inp::table, {{inp::tradeno, "P2"}})});
    EXPECT_EQ(itemA(), "2 100");
}

TEST_P(PurchasePosting, AnEditMovesTheStoredLinesAndKeepsWhatWasPaid)
{
    correctCosts(false);
    Row mine = buyer.receive("P1", {{"A", 10, 100}});
    edit(Row(mine).set(inp::stno, "W3"), {{"A", 4, 100}, {"B", 1, 1}});
    saveDocument(context, Buyer::payment("Y1", {{"P1", 300}}));

    // This header is out of date: it knows neither the move to W3 nor the 300 paid. Stock must
    // still leave W3, where the stored lines are, and the paid amount must come from the stored
    // header.
    const Row saved = edit(mine.set(inp::stno, "W2"), {{"A", 12, 500}});
    EXPECT_EQ(itemA(), "12 100");
    EXPECT_EQ(stores(), "W1 A 0 | W3 A 0 | W3 B 0 | W2 A 12");
    EXPECT_EQ(saved[inp::moneypay], 300);

    deleteDocument(context, Purchase{Row(inp::table, {{inp::tradeno, "P1"}})});
    EXPECT_THROW(edit(saved, {{"A", 1, 1}}), Refusal);
    EXPECT_EQ(itemA(), "0 100");
}

TEST_P(PurchasePosting, LinesWithoutAHeaderAreTakenOutOfTheNewDocumentsStore)
{
    // Removes the header alone, so P1 is free again while its line of 10 remains. The next save
    // clears that line out of stock before adding 4.
    database.remove(buyer.receive("P1", {{"A", 10, 100}}));
    buyer.receive("P1", {{"A", 4, 100}});
    EXPECT_EQ(stores(), "W1 A 4");
}

TEST_P(PurchasePosting, CleansAndNumbersTheLines)
{
    const std::vector<Bought> typed{
        {"A", 1, 1234, 1}, {"B", 2, 0, 3}, {"A", 3, 0, 2.5_d}, {"B", 0, 9, 4}, {"", 5, 9, 5}};
    // The lines without a quantity or an item drop out, and the others are sorted by position and
    // renumbered from 1. Tax is 5% of 1234, 61.7 rounded to 62, which makes 1296.
    EXPECT_EQ(buyer.receive("P1", typed, {{inp::taxmark, 1}})[inp::tamount], 1296);
    EXPECT_EQ(stored(database, {ipitem::line_no, ipitem::tradeqty}), "1 1 | 2 3 | 3 2");

    buyer.sendBack("Q1", {{"B", 1, 5, 0}, {"A", 2, 5, 2.5_d}, {"", 3, 5, 7}});
    // A return keeps the typed 2.5 and the order of entry. B came without a position and gets 3;
    // the 7 of the dropped blank line does not count.
    EXPECT_EQ(stored(database, {ibitem::line_no, ibitem::goodno}), "3 B | 2.5 A");
    deleteDocument(context, PurchaseReturn{Row(inpback::table, {{inpback::tradeno, "Q1"}})});
    deleteDocument(context, PurchaseReturn{Row(inpback::table, {{inpback::tradeno, "Q1"}})});
    EXPECT_EQ(stores(), "W1 A 4 | W1 B 2");
}

TEST_P(PurchasePosting, ANumberInUseOrAFailedWriteChangesNothing)
{
    buyer.receive("P1", {{"A", 10, 100}});
    buyer.sendBack("Q1", {{"A", 1, 100}});
    EXPECT_THROW(buyer.receive("P1", {{"A", 5, 1}}), Refusal);
    EXPECT_THROW(buyer.sendBack("Q1", {{"A", 5, 1}}), Refusal);
    EXPECT_THROW(buyer.receive("", {{"A", 5, 1}}), Refusal);
    EXPECT_THROW(buyer.receive("P2", {{"A", 999'999'999, 0}}), Refusal);
    EXPECT_EQ(itemA(), "9 100");
}

TEST_P(PurchasePosting, TwoStationsReceivingTheSameItemsBothCount)
{
    constexpr int Each = 10;
    // Four decimals keep rounding from piling up over twenty averages. The settings are saved so
    // that the stations opened below read them.
    context.settings.set(pos::priceDecimals, "4");
    context.settings.save();
    const auto receiveAt = [&](const QString& letter, int price, const QStringList& items) {
        Context station(scratch.folder());
        openData(station);
        for (int count = 0; count < Each; ++count)
            Buyer(station).receive(letter + QString::number(count), {{items[0], 1, price}, {items[1], 1, price}});
    };
    // The two stations list the items in opposite order, so locking them in line order could
    // deadlock. Ten receipts at 300 and ten at 100 must average 200 whatever way they interleave.
    std::jthread other(receiveAt, "X", 300, QStringList{"B", "A"});
    receiveAt("P", 100, {"A", "B"});
    other.join();
    for (const Row& item : database.rows(from(goods::table))) {
        EXPECT_EQ(item[goods::quantity], 2 * Each);
        EXPECT_EQ(item[goods::cost].rounded(2), 200);
    }
}

} // namespace
} // namespace kevra
