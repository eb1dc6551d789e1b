/*
 * Touches goods on the thobjtax tile and checks prices in the local and the sale's currency, tax
 * by receipt type, the cashier display and a failing server. The fixture fills both the local and
 * the server tables and sets a receipt type and a tax rate of 5, which the tests then vary. Tables
 * of cases clear the sale lines before each case, but the line keys run on.
 */
#include "frontdesk/rules/cashier_display.h"
#include "frontdesk/tiles/currency_tile.h"
#include "frontdesk/tiles/tile_host.h"

namespace kevra {
namespace {

namespace g = sale::goods;
namespace o = sale::opitem;

/// Goods at list price in both places: A at 3000, F free of tax at 1000.
class CurrencyTile : public TileHostTest {
protected:
    CurrencyTile()
    {
        for (bool server : {false, true}) {
            // The differing listprice1 of 10 would show up in the line if the tile took the wrong
            // price.
            addGoods({{g::goodno, "A"}, {g::goodname, "相機"}, {g::listprice, 3000}, {g::listprice1, 10}}, server);
            addGoods({{g::goodno, "F"}, {g::gbarcode, "471"}, {g::listprice, 1000}, {g::notaxmk, 1}}, server);
        }
        host.getkey11 = "應稅";
        host.outp_v.set(sale::outp::recptype, 1).set(sale::outp::taxrate, 5);
    }

    bool touch(const QString& code, bool server = false) { return TileHostTest::touch(thobjtax(), code, server); }
};
ON_BOTH_ENGINES(CurrencyTile);

TEST_P(CurrencyTile, EachTouchALineAtListPriceAlsoInTheSalesCurrency)
{
    struct Case {
        const char* currencies;
        const char* converted;
        const char* currency;
        int rate;
        const char* line;
        const char* shown;
    };
    // At a rate of 30, 3000 becomes 100. Without conversion, or without a currency, the foreign
    // fields repeat 3000, and with currencies switched off they stay 0 and nothing is shown.
    const Case cases[] = {
        {"1", "1", "USD", 30, "3000 3000 100 100", "USD$ 100"},
        {"1", "0", "USD", 30, "3000 3000 3000 3000", "USD$ 3,000"},
        {"1", "1", "", 0, "3000 3000 3000 3000", "NTD$ 3,000"},
        {"0", "1", "USD", 30, "3000 3000 0 0", ""},
    };
    for (const Case& each : cases) {
        host.opitem_v.rows.clear();
        host.stextbox2 = QString();
        mark('2', 340, each.currencies);
        mark('2', 344, each.converted);
        host.outp_v.set(sale::outp::curtype, each.currency).set(sale::outp::exrate, each.rate);
        touch("A");
        EXPECT_EQ(lines({o::saleprice, o::amount, o::oprice, o::oamount}), each.line) << each.currency;
        EXPECT_EQ(host.stextbox2.text(), each.shown);
    }
    touch("A");
    // Clearing the lines restarts line_no at 1 but not the keys: the four cases used keys 1 to 4,
    // so this touch gets 5.
    EXPECT_EQ(lines({o::line_no, o::goodno, o::tradeqty, o::pkno}), "1 A 1 4 | 2 A 1 5");
    // The line boxes and counts are not this tile's.
    EXPECT_TRUE(host.stextbox8.isEmpty());
    EXPECT_TRUE(host.stextbox1.isEmpty());
    EXPECT_EQ(host.current, 1);
}

TEST_P(CurrencyTile, TaxByReceiptTypeAndGoodsByGoodsAlsoOnTheServer)
{
    struct Case {
        const char* kind;
        int receipt;
        const char* goodsByGoods;
        bool server;
        int tax;
    };
    // A and F make 4000, taxed at 5 percent as a whole to 200. Goods by goods, F is free and 3000
    // gives 150.
    const Case cases[] = {
        {"應稅", 1, "0", false, 200}, {"應稅", 2, "0", false, 0},  {"免稅", 1, "0", false, 9},
        {"應稅", 1, "!", false, 150}, {"應稅", 1, "!", true, 150},
    };
    for (const Case& each : cases) {
        host.opitem_v.rows.clear();
        // The odd 9 tells a tax that was worked out as 0 from one left alone, as in the tax-free
        // case, where the total becomes 4009.
        host.getkey7 = 9;
        host.getkey11 = each.kind;
        host.outp_v.set(sale::outp::recptype, each.receipt);
        mark('2', 339, each.goodsByGoods);
        touch("A", each.server);
        touch("471", each.server);
        EXPECT_EQ(host.getkey6, 4000);
        EXPECT_EQ(host.getkey7, each.tax) << each.kind << each.receipt << each.goodsByGoods << each.server;
        EXPECT_EQ(host.stextbox3, 4000 + each.tax);
    }
    EXPECT_EQ(host.outp_v[sale::outp::taxamount], 3000);
}

TEST_P(CurrencyTile, TheDisplayAndAFailingServer)
{
    mark('1', 341, "1");
    mark('1', 344, "2");
    mark('1', 345, "0");
    touch("A");
    EXPECT_EQ(devices.sent.takeLast().second, senddisp8('1', "3000"));
    // The display now gets the total with tax: two lines make 6000, plus 5 percent is 6300.
    // Before, it got 3000 without tax.
    mark('1', 345, "1");
    touch("A");
    EXPECT_EQ(devices.sent.takeLast().second, senddisp8('2', "6300"));
    // A display that cannot be written is passed over and the touch finished.
    devices.failing = true;
    EXPECT_TRUE(touch("A"));
    EXPECT_EQ(host.getkey6, 9000);
    devices.failing = false;

    db.dropTable("st_goods");
    told.clear();
    EXPECT_FALSE(touch("A", true));
    EXPECT_EQ(told, QStringList{"無法建立通道,請重新進入系統"});
    EXPECT_EQ(host.opitem_v.size(), 3);
    // The key counter must stay at 3 along with the lines, so the failed touch uses up no key.
    EXPECT_EQ(host.outp_v[sale::outp::imaxno], 3);
}

} // namespace
} // namespace kevra
