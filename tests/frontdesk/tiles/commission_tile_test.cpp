/*
 * Drives the thobjps tile with weighed goods, tickets, a combination and ordinary goods, and
 * checks the sale lines, totals, messages, display output and second-screen rows that follow. The
 * fixture stores the goods both locally and for the server, and the flag given to touch picks the
 * place. Scale answers, headcounts and combinations come from values and hooks set by the tests.
 * Marks, lines and line keys carry over from one touch to the next within a test, so the order of
 * the steps matters.
 */
#include "frontdesk/tiles/commission_tile.h"
#include "frontdesk/tiles/tile_host.h"

namespace kevra {
namespace {

namespace g = sale::goods;
namespace o = sale::opitem;

/// Goods sold by weight W at 15 with a tare of 0.05, ticket T at 200, combination K, and A at 100.
class CommissionTile : public TileHostTest {
protected:
    CommissionTile()
    {
        for (bool server : {false, true}) {
            addGoods({{g::goodno, "W"},
                      {g::goodname, "茶葉"},
                      {g::listprice, 15},
                      {g::weightmk, 1},
                      {g::gw, Decimal::scaled(5, 2)}},
                     server);
            addGoods({{g::goodno, "T"}, {g::listprice, 200}, {g::peoplemk, 1}}, server);
            addGoods({{g::goodno, "K"}, {g::listprice, 300}, {g::bommark, 1}}, server);
            addGoods({{g::goodno, "A"},
                      {g::goodname, "鷹架"},
                      {g::listprice, 100},
                      {g::gdrate1, 60},
                      {g::gdrate2, 40},
                      {g::zmark, 0}},
                     server);
        }
        mark('0', 172, "1");
        mark('0', 173, "0");
        mark('0', 183, "0");
        decimals.quantity = 2;
        host.getkey11 = "三聯";
        // The first call answers 3 and the second 4, so a test can tell which answer reached a
        // line.
        host.peopleadd = [this] { return ++headcounts + 2; };
    }

    bool touch(const QString& code, bool server = false) { return TileHostTest::touch(thobjps(), code, server); }

    int headcounts = 0;
};
ON_BOTH_ENGINES(CommissionTile);

TEST_P(CommissionTile, WeighedGoodsAndMergesKeepTheExactLineAmount)
{
    // The tare of 0.05 comes off: 2.35 gives 2.3, at 15 an amount of 34.5. The next 1.05 gives 1,
    // which merges to 3.3 and 49.5, while the weight text stays that of the first reading. 0.03
    // lies below the tare.
    scale.answers = {"2.35,2.3.5", "1.05,1.0.8", "0.03,0.0.5", "0,0.0.0"};
    touch("W");
    EXPECT_EQ(lines({o::tradeqty, o::rem, o::gamount}), "2.3 2斤3兩5 34.5");
    mark('6', 34, "1");
    touch("W");
    EXPECT_EQ(lines({o::tradeqty, o::rem, o::gamount}), "3.3 2斤3兩5 49.5");
    // Below the tare, or nothing: no weight, and the line stays as it was.
    touch("W");
    EXPECT_EQ(lines({o::tradeqty, o::gamount}), "3.3 49.5");
    EXPECT_EQ(told, QStringList{"讀取重量為0,請重試!"});

    // No scale for this sale, or none to be read: one of it.
    mark('6', 34, "0");
    host.pnoweight = true;
    touch("W");
    host.pnoweight = false;
    mark('0', 183, "1");
    touch("W");
    EXPECT_EQ(lines({o::tradeqty}), "3.3 | 1 | 1");
}

TEST_P(CommissionTile, AZeroWeightMakesTheLastKeysLineCurrent)
{
    touch("A");
    scale.answers = {"0,0.0.0"};
    touch("W");
    EXPECT_EQ(host.opitem_v.size(), 1);
    EXPECT_EQ(host.current, 0);
    // No line was added for W, so no key may be used up either.
    EXPECT_EQ(host.outp_v[sale::outp::imaxno], 1);
}

TEST_P(CommissionTile, SharesCombinationsAndHeadcounts)
{
    int combinations = 0;
    host.bomadd = [&](SaleHost&) { ++combinations; };
    mark('5', 293, "1");
    mark('5', 400, "1");
    mark('5', 123, "1");
    touch("A");
    mark('5', 400, "0");
    touch("A");
    EXPECT_EQ(lines({o::rate1, o::rate2}), "60 40 | 0 0");

    // With this mark K goes to the bomadd hook and adds no line itself, yet a key is taken: two
    // lines, but imaxno is 3. With "1" below, K becomes an ordinary line.
    mark('1', 399, "!");
    touch("K");
    EXPECT_EQ(combinations, 1);
    EXPECT_EQ(host.opitem_v.size(), 2);
    EXPECT_EQ(host.outp_v[sale::outp::imaxno], 3);
    mark('1', 399, "1");
    touch("K");
    EXPECT_EQ(host.opitem_v.size(), 3);

    // Tickets ask for a headcount on the server only, and a merge gives it to the line counted up.
    touch("T");
    EXPECT_EQ(headcounts, 0);
    mark('6', 34, "1");
    touch("T", true);
    touch("A", true);
    touch("T", true);
    EXPECT_EQ(headcounts, 2);
    // T was counted up twice on the server, with headcounts 3 and then 4. The later answer
    // replaces the earlier one instead of adding up to 7, and the touch of A in between gets none.
    EXPECT_EQ(lines({o::goodno, o::tradeqty, o::peopleqty}), "A 2 0 | A 1 0 | K 1 0 | T 3 4");
    // The server's goods have no combinations.
    mark('1', 399, "!");
    touch("K", true);
    EXPECT_EQ(combinations, 1);
}

TEST_P(CommissionTile, TaxDisplayAndTheSecondScreenLineByLine)
{
    addGoods({{g::goodno, "Z"}, {g::listprice, 200}, {g::zmark, 1}});
    mark('6', 41, "1");
    host.opitem_v.rows.clear();
    for (int i = 0; i < 8; ++i)
        touch("A");
    touch("Z");
    // Eight A at 100 and one Z at 200 make 1000. The tax of 40 is 5 percent of 800, so Z adds
    // nothing to it.
    EXPECT_EQ(host.getkey6, 1000);
    EXPECT_EQ(host.getkey7, 40);

    mark('1', 300, "1");
    mark('1', 387, "1");
    mark('6', 84, "1");
    mark('6', 85, "0");
    // Nine touches have used keys 1 to 9. The line with key 1 stays, and the next A gets key 10.
    host.opitem_v.rows.erase(host.opitem_v.rows.begin() + 1, host.opitem_v.rows.end());
    touch("A");
    EXPECT_EQ(devices.sent.size(), 1);
    // Taking away the line with key 1 must show at the next touch: its stored row is kept but gets
    // delmark 1, and the item count covers just the lines with keys 10 and 11.
    host.opitem_v.rows.erase(host.opitem_v.rows.begin());
    touch("A");
    EXPECT_EQ(stored(db, {local(sale::scr2_datai::pkno), local(sale::scr2_datai::goodname2),
                          local(sale::scr2_datai::delmark)}),
              "1 鷹架 1 | 10 鷹架 0 | 11 鷹架 0");
    EXPECT_EQ(stored(db, {local(sale::scr2_data::scr_line1), local(sale::scr2_data::itemcount)}), "鷹架 2");
}

TEST_P(CommissionTile, AFailingServerUndoesTheTouch)
{
    touch("A", true);
    mark('6', 41, "1");
    // The server's goods are still there, but the touch must fail as a whole without its customer
    // table, leaving the one line and the amount of 100.
    db.dropTable("st_ctm");
    told.clear();
    EXPECT_FALSE(touch("A", true));
    EXPECT_EQ(told, QStringList{"無法建立通道,請重新進入系統"});
    EXPECT_EQ(lines({o::goodno}), "A");
    EXPECT_EQ(host.getkey6, 100);
}

} // namespace
} // namespace kevra
