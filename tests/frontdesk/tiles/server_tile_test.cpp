/*
 * Runs the sale rules through the tile from thobjs(), with goods, customers and promotions stored
 * in the server's tables by the extra true argument. Many expectations differ on purpose from
 * those for thobj(): lines carry an amount of their own, promotions ignore the lowest price, and
 * parts come without their factor. A touch returns false when a table cannot be read, but true
 * when goods are merely refused or not found.
 */
#include "frontdesk/tiles/sale_tile.h"
#include "frontdesk/tiles/tile_host.h"

namespace kevra {
namespace {

namespace g = sale::goods;
namespace o = sale::opitem;

/// The base tile's twin, over the server's tables: A at 100 (level 3 at 80), B whose barcode is "4710".
class ServerSaleTile : public TileHostTest {
protected:
    ServerSaleTile()
    {
        addGoods({{g::goodno, "A"}, {g::goodname, "鷹架"}, {g::listprice, 100}, {g::listprice3, 80}}, true);
        addGoods({{g::goodno, "B"}, {g::gbarcode, "4710"}, {g::listprice, 50}, {g::listprice5, 45}}, true);
        for (const auto& [customer, level] : {std::pair{"C3", 3}, {"C5", 5}, {"C7", 7}})
            add(sale::ctm::table, {{sale::ctm::ctmno, customer}, {sale::ctm::outside, level}}, true);
        host.getkey11 = "三聯";
    }

    // The last argument must match the tile: the goods of this fixture exist in the server's
    // tables alone.
    bool touch(const QString& code) { return TileHostTest::touch(thobjs(), code, true); }
    QString priced() const { return lines({o::goodno, o::tradeqty, o::saleprice, o::gamount, o::okind}); }
};
ON_BOTH_ENGINES(ServerSaleTile);

TEST_P(ServerSaleTile, DealerLevelsStopAtFiveAndEveryLineKeepsItsAmount)
{
    mark('4', 79, "1");
    // C7 has level 7, for which no price is taken, so A stays at 100. B has no price for level 3
    // and falls back to 50.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"C3", "A", 80}, {"C5", "4710", 45}, {"C7", "A", 100}, {"", "A", 100}, {"C3", "B", 50}};
    for (const auto& [customer, code, price] : cases) {
        host.opitem_v.rows.clear();
        host.fgetkey2 = customer;
        EXPECT_TRUE(touch(code));
        ASSERT_EQ(host.opitem_v.size(), 1);
        EXPECT_EQ(host.opitem_v.rows[0][o::saleprice], price) << customer << " " << code;
        EXPECT_EQ(host.opitem_v.rows[0][o::gamount], price);
    }
    // The amount is the sum of the lines' amounts; the triplicate tax always five per cent.
    host.outp_v.set(sale::outp::taxrate, 10);
    // The line's price is still 50, so a total of 41 can come only from the stored amount. Five
    // per cent of 41 is 2.05, giving a tax of 2; the header's 10 per cent would give 4.
    host.opitem_v.rows[0].set(o::gamount, 41);
    touch("nothing");
    EXPECT_EQ(host.getkey6, 41);
    EXPECT_EQ(host.getkey7, 2);
    // Nothing found, nothing current.
    EXPECT_EQ(host.current, -1);
    EXPECT_EQ(host.stextbox1.text(), "");
    EXPECT_EQ(host.stextbox2.number(), 0);
}

TEST_P(ServerSaleTile, PriceBreaksComeFromTheServersBandsWhereTheGoodsHaveAny)
{
    namespace b = sale::goods2;
    add(b::table, {{b::goodno, "A"}, {b::maxqty1, 10}, {b::mprice1, 90}}, true);
    add(b::table, {{b::goodno, "B"}}, true);
    mark('9', 338, "1");
    mark('4', 79, "1");
    host.fgetkey2 = "C3";
    touch("A");
    touch("B");
    addGoods({{g::goodno, "C"}, {g::listprice, 30}}, true);
    touch("C");
    // A's band price of 90 wins over the 80 of C3's level. B has a row without bands and keeps 50
    // but still gets a discrate of 100; C has no row at all and stays at 0.
    EXPECT_EQ(lines({o::goodno, o::saleprice, o::gamount, o::discrate}), "A 90 90 100 | B 50 50 100 | C 30 30 0");
}

TEST_P(ServerSaleTile, PromotionsGoByTheSalesDateWithoutALowestPrice)
{
    namespace p = sale::promotion1;
    addGoods({{g::goodno, "T"}, {g::listprice, 100}, {g::listprice3, 100}, {g::limitprice, 95}}, true);
    add(p::table,
        {{p::goodno, "T"},
         {p::begdate, QDate(2024, 3, 6)},
         {p::enddate, QDate(2024, 3, 31)},
         {p::endhour, 23},
         {p::promdis, 90}},
        true);
    mark('a', 111, "1");
    mark('4', 79, "1");
    host.fgetkey2 = "C3";
    const std::tuple<QDate, const char*> cases[] = {{QDate(2024, 3, 5), "T 1 100 100 "},
                                                    {QDate(2024, 3, 6), "T 1 90 90 促"}};
    // The clock stands at 20 March in both rounds, inside the promotion, so only the sale's own
    // date can make the first one miss it. The promotion's 90 also beats the lowest price of 95
    // for a customer with a level.
    for (const auto& [day, sale] : cases) {
        host.opitem_v.rows.clear();
        host.outp_v.set(sale::outp::tradedate, day);
        now = QDateTime(QDate(2024, 3, 20), QTime(10, 0));
        touch("T");
        EXPECT_EQ(priced(), sale) << day.toString().toStdString();
    }
}

TEST_P(ServerSaleTile, PartsFollowEveryAssembledGoodsWithoutTheirFactor)
{
    addGoods({{g::goodno, "K"}, {g::listprice, 300}, {g::cobmk, 1}}, true);
    addGoods({{g::goodno, "P1"}, {g::cost, 7}, {g::scost, 6}}, true);
    add(sale::bom::table, {{sale::bom::prodno, "K"}}, true);
    add(sale::bitem::table,
        {{sale::bitem::prodno, "K"}, {sale::bitem::line_no, 1}, {sale::bitem::goodno, "P1"}, {sale::bitem::bomqty, 2}},
        true);
    mark('1', 328, "0");
    // An empty variant does not hold the parts back here. P1 still gets its quantity of 2 and the
    // cost from scost, but gnote15 stays empty and the line's amount is 0.
    softwareVariant = "";
    touch("K");
    EXPECT_EQ(lines({o::line_no, o::goodno, o::tradeqty, o::cost, o::okind, o::prodno, o::gnote15, o::gamount}),
              "1 K 1 0    300 | 2 P1 2 6 附   0");
}

TEST_P(ServerSaleTile, AFailingServerLeavesTheSaleAsItWasAndSaysWhichStatement)
{
    namespace b = sale::goods2;
    add(b::table, {{b::goodno, "A"}, {b::maxqty1, 10}, {b::mprice1, 90}}, true);
    mark('9', 338, "1");
    mark('a', 111, "1");
    mark('a', 112, "1");
    mark('3', 386, "!");
    // This touch must succeed while all tables exist; its line, number and amount are what every
    // failure is compared with.
    touch("A");
    const QString before = priced();
    const Decimal amount = host.getkey6;
    struct Case {
        const char* table;
        const char* message;
    };
    // A dropped table stays dropped, so the order matters. When promotion1 goes, promotion2 is
    // already missing, and the message ending in prom1 proves that promotion1 is read first; in
    // the other order it would be hidden.
    const Case cases[] = {
        {"promotion2", "無法建立通道,請重新進入系統prom2"},
        {"promotion1", "無法建立通道,請重新進入系統prom1"},
        {"goods2", "無法建立通道,請重新進入系統"},
        {"endsales", "無法建立通道,請重新進入系統"},
    };
    for (const Case& each : cases) {
        told.clear();
        db.dropTable("st_" + QString(each.table));
        EXPECT_FALSE(touch("A")) << each.table;
        EXPECT_EQ(told, QStringList{each.message});
        EXPECT_EQ(priced(), before);
        // The counter stays at 1, so a failed touch leaves no gap in the line numbers.
        EXPECT_EQ(host.outp_v[sale::outp::imaxno], 1);
        EXPECT_EQ(host.getkey6, amount);
    }
}

TEST_P(ServerSaleTile, TheStopSaleListHoldsAlsoForTheGoodsOfABarcode)
{
    add(sale::endsales::table, {{sale::endsales::goodno, "B"}, {sale::endsales::eesdate, QDate(2024, 3, 31)}}, true);
    EXPECT_TRUE(touch("4710"));
    EXPECT_TRUE(host.opitem_v.empty());
    // With no first day stored, the text before the ~ is simply left empty.
    EXPECT_EQ(told, QStringList{"此商品目前於~2024.03.31停賣狀態,請選擇其它商品"});
}

} // namespace
} // namespace kevra
