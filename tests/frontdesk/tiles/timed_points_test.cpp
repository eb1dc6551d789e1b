/*
 * Checks the tiles that show a figure beside the goods, first the FigureTile widget alone, then
 * the timed and the points profile touched on a sale. The fixtures put the same goods into the
 * host's local tables and the server's, and each touch picks one side. A sold line goes into
 * host.opitem_v, and the host's boxes are recomputed from all of its lines. The touches of a test
 * therefore build on one another, and the expected totals hold only in the order written.
 */
#include "driver/window.h"
#include "frontdesk/tiles/figure_tile.h"
#include "frontdesk/tiles/points_tile.h"
#include "frontdesk/tiles/tile_host.h"
#include "frontdesk/tiles/timed_tile.h"

#include <QTest>
#include <QtWidgets>

namespace kevra {
namespace {

TEST(FigureTiles, AnEmptyTileShowsNothingAndCannotBeTouched)
{
    // Two clicks follow but one code arrives: after setItem with a blank code the parts are hidden
    // and the click does not reach the callback.
    QStringList touched;
    FigureTile tile([&](const QString& code) { touched << code; });
    tile.resize(160, 90);
    tile.setItem("T1", "包廂一小時", minutesShown(90), priceShown(Decimal::scaled(3505, 1), 1));
    EXPECT_EQ(tile.findChild<QLineEdit*>("figure")->text(), "90");
    EXPECT_EQ(tile.findChild<QLineEdit*>("price")->text(), "350.5");
    saveShot(tile.grab().toImage(), "tiles/timed");
    QTest::mouseClick(&tile, Qt::LeftButton);
    tile.setItem(" ", "包廂", minutesShown(0), priceShown(0, 1));
    EXPECT_FALSE(tile.findChild<QLabel*>()->isVisibleTo(&tile));
    EXPECT_FALSE(tile.findChild<QLineEdit*>("price")->isVisibleTo(&tile));
    QTest::mouseClick(&tile, Qt::LeftButton);
    EXPECT_EQ(touched, QStringList{"T1"});
    EXPECT_EQ(pointsShown(-50, 2), "-50.00");
    EXPECT_EQ(pointsShown(0, 2), "");
}

TEST(FigureTiles, EachRefreshSizesTheHostsLabelAsItsSettingsSay)
{
    // Only a number above 0 counts as a size. " 9" is read past its blank as 9, while "0 ", two
    // blanks and a character that is no digit fall back to 12.
    const std::pair<const char*, int> cases[] = {{"16", 16}, {" 9", 9}, {"0 ", 12}, {"  ", 12}, {"尺", 12}};
    for (const auto& [stored, points] : cases) {
        Settings marks;
        // Where the host's settings keep it: two characters at 3/91.
        marks.set(Position{'3', 91, 2}, stored);
        EXPECT_EQ(hostLabelPointSize(marks), points) << stored;
    }
    QWidget host;
    // The label is not part of the tile but a child of its parent, known by the object name
    // slabel1, so the name and setParent come before the first setItem.
    auto* label = new QLabel("點數", &host);
    label->setObjectName("slabel1");
    FigureTile tile([](const QString&) {});
    tile.setParent(&host);
    const int before = label->font().pointSize();
    tile.setItem("P1", "積點商品", "50", "100");
    EXPECT_EQ(label->font().pointSize(), before) << "a tile not told to leaves the label alone";
    tile.sizeHostLabel(20);
    tile.setItem("P1", "積點商品", "50", "100");
    EXPECT_EQ(label->font().pointSize(), 20);
    // Its own name keeps its size.
    EXPECT_NE(tile.findChild<QLabel*>()->font().pointSize(), 20);
}

class TimedTile : public TileHostTest {
protected:
    TimedTile()
    {
        // The goods are the same on both sides, so a difference after a server touch cannot come
        // from them. tunitqty holds the minutes of one unit.
        for (bool server : {false, true}) {
            addGoods({{sale::goods::goodno, "T90"},
                      {sale::goods::goodname, "包廂"},
                      {sale::goods::listprice, 300},
                      {sale::goods::listprice1, 250},
                      {sale::goods::tunitqty, 90}},
                     server);
            addGoods({{sale::goods::goodno, "T60"},
                      {sale::goods::gbarcode, "BAR"},
                      {sale::goods::listprice, 200},
                      {sale::goods::tunitqty, 60}},
                     server);
            addGoods({{sale::goods::goodno, "OFF"}, {sale::goods::stopmark, 1}}, server);
        }
        // VIP is in both customer tables, but only the host's own row has a name and a prepay
        // amount. A name on the second screen after a server touch thus shows which table it came
        // from.
        add(sale::ctm::table, {{sale::ctm::ctmno, "VIP"},
                               {sale::ctm::outside, 1},
                               {sale::ctm::ctmname, "王小明"},
                               {sale::ctm::vipno, "V01"},
                               {sale::ctm::prepay, Decimal::scaled(12345, 2)}});
        add(sale::ctm::table, {{sale::ctm::ctmno, "VIP"}, {sale::ctm::outside, 1}}, true);
        host.outp_v.set(sale::outp::taxrate, 10);
    }
    bool touch(const QString& code, bool server = false) { return TileHostTest::touch(timedTile(), code, server); }
};
ON_BOTH_ENGINES(TimedTile);

TEST_P(TimedTile, TheQuantityBoxShowsTheTotalTimeAndItsHours)
{
    host.getkey11 = "三聯";
    // 90 + 90 + 60 minutes make 240, or 4.00 hours. The prices 300 + 300 + 200 make 800, and 10 %
    // of that is the tax of 80.
    for (const char* code : {"T90", "T90", "T60"})
        EXPECT_TRUE(touch(code));
    EXPECT_EQ(host.stextbox9.number(), 240);
    EXPECT_EQ(host.stextbox11.text(), "(4.00)");
    EXPECT_EQ(host.stextbox8.number(), 3);
    EXPECT_EQ(host.getkey6, 800);
    EXPECT_EQ(host.getkey7, 80) << "the header's rate";
    EXPECT_EQ(host.current, 2);
    // A line of two units counts twice; the header has no invoice base.
    host.opitem_v.rows[2].set(sale::opitem::tradeqty, 2);
    // A code that matches no goods still runs the recount, which brings the changed quantity into
    // the boxes: 90 + 90 + 2 × 60 = 300 minutes, or 5.00 hours.
    EXPECT_TRUE(touch("nothing"));
    EXPECT_EQ(host.stextbox9.number(), 300);
    EXPECT_EQ(host.stextbox11.text(), "(5.00)");
    EXPECT_EQ(host.outp_v[sale::outp::taxamount], 0);
    EXPECT_EQ(told, QStringList{"無此貨品,請重新輸入"});
}

TEST_P(TimedTile, StoppedGoodsAndBarcodesSellNothing)
{
    // Stopped goods end the touch before the recount, but a code that is not found goes through
    // it, hence one grid refresh for two touches. BAR is the barcode of T60, which this tile does
    // not look up.
    EXPECT_TRUE(touch("OFF"));
    EXPECT_TRUE(touch("BAR"));
    EXPECT_EQ(told, QStringList({"此品項目前停用狀態,請選擇其它品項", "無此貨品,請重新輸入"}));
    EXPECT_EQ(host.opitem_v.size(), 0);
    EXPECT_EQ(gridRefreshes, 1) << "a stopped item recomputes nothing";
}

TEST_P(TimedTile, PricesByTheirOwnRuleAndTheSecondScreenShowsTheCustomer)
{
    marks.set({'4', 385}, "1");
    marks.set({'5', 178}, "1");
    marks.set({'5', 179}, "0");
    host.fgetkey2 = "VIP";
    host.outp_v.set(sale::outp::ctmno, "VIP");
    // The sale is kept between the two passes. The server's screen therefore counts 2 items,
    // including the line sold from the local tables.
    for (bool server : {false, true}) {
        EXPECT_TRUE(touch("T90", server));
        const Row screen = *db.first(from(server ? remote[sale::scr2_data::table] : local[sale::scr2_data::table]));
        EXPECT_EQ(screen[sale::scr2_data::itemcount], server ? 2 : 1);
        EXPECT_EQ(screen[sale::scr2_data::ctmname], "王小明") << "from the host's own customers";
        // The stored 123.45 appears without decimals, as decimals.amount is 0.
        EXPECT_EQ(screen[sale::scr2_data::prepay], 123);
        const Row line = *db.first(from(server ? remote[sale::scr2_datai::table] : local[sale::scr2_datai::table]));
        EXPECT_EQ(line[sale::scr2_datai::tunitqty], 90);
    }
    EXPECT_EQ(lines({sale::opitem::saleprice, sale::opitem::tunitqty}), "250 90 | 250 90");
}

TEST_P(TimedTile, TheDisplayTakesOneOfTwoLayoutsAndAFailureIsPassedOver)
{
    marks.set({'4', 67}, "1");
    for (const char* model : {"0", "2"}) {
        marks.set({'4', 70}, model);
        EXPECT_TRUE(touch("T60"));
    }
    // The third touch meets a failing device. Its text is not recorded, yet its line is sold, so
    // there are three lines and two texts.
    devices.failing = true;
    EXPECT_TRUE(touch("T60"));
    ASSERT_EQ(devices.sent.size(), 2);
    EXPECT_FALSE(devices.sent[0].second.contains("PRICE:"));
    EXPECT_TRUE(devices.sent[1].second.contains("PRICE:")) << "any other model is the PRICE/TOTAL display";
    EXPECT_EQ(host.opitem_v.size(), 3);
}

// The goods cover four values of pointtype: 3 turns pointqty negative, 2 and 0 keep it as it
// stands, and 1 puts 0 on the line whatever pointqty says.
class PointsTile : public TileHostTest {
protected:
    PointsTile()
    {
        for (bool server : {false, true}) {
            addGoods({{sale::goods::goodno, "GIFT"},
                      {sale::goods::pgoodno, "GIFTS"},
                      {sale::goods::listprice, 0},
                      {sale::goods::pointtype, 3},
                      {sale::goods::pointqty, 50},
                      {sale::goods::repeat, 1}},
                     server);
            addGoods({{sale::goods::goodno, "TEA"},
                      {sale::goods::listprice, 60},
                      {sale::goods::pointtype, 2},
                      {sale::goods::pointqty, 6}},
                     server);
            addGoods({{sale::goods::goodno, "NONE"}, {sale::goods::pointtype, 1}, {sale::goods::pointqty, 9}}, server);
            addGoods({{sale::goods::goodno, "ASIS"}, {sale::goods::pointtype, 0}, {sale::goods::pointqty, 7}}, server);
        }
        // The stored sale is in the local table alone, for C1, on the day before the clock's date.
        // The warning needs the table, the customer and the date to match.
        add(sale::opitem::table, {{sale::opitem::ctmno, "C1"},
                                  {sale::opitem::tradedate, QDate(2024, 3, 5)},
                                  {sale::opitem::goodno, "GIFT"}});
        host.fgetkey2 = "C1";
    }
    bool touch(const QString& code, bool server = false) { return TileHostTest::touch(pointsTile(), code, server); }
};
ON_BOTH_ENGINES(PointsTile);

TEST_P(PointsTile, EachLineCarriesItsSignedPointsAndTheSaleNetsThem)
{
    for (const char* code : {"GIFT", "TEA", "NONE", "ASIS"})
        EXPECT_TRUE(touch(code));
    EXPECT_EQ(lines({sale::opitem::goodno, sale::opitem::goodno2, sale::opitem::pointqty, sale::opitem::saleprice}),
              "GIFT GIFTS -50 0 | TEA  6 60 | NONE  0 0 | ASIS  7 0");
    // -50 + 6 + 0 + 7 = -37.
    EXPECT_EQ(host.stextbox9.number(), -37);
    // Netting multiplies the points of a line by its quantity: 2 × -50 + 6 + 0 + 7, and 6 more for
    // the new TEA line, make -81.
    host.opitem_v.rows[0].set(sale::opitem::tradeqty, 2);
    EXPECT_TRUE(touch("TEA"));
    EXPECT_EQ(host.stextbox9.number(), -81);
    EXPECT_TRUE(told.isEmpty()) << "no stored sale of the sale's date";
}

TEST_P(PointsTile, GoodsOnceADayWarnOfAStoredSaleOfTheSalesDate)
{
    host.getkey1 = QDate(2024, 3, 5); // yesterday, by the clock
    EXPECT_TRUE(touch("GIFT"));
    // The server has no stored sale and C2 has none either, so neither touch adds a message. The
    // warning does not block the sale: all three lines are there.
    EXPECT_TRUE(touch("GIFT", true));
    host.fgetkey2 = "C2";
    EXPECT_TRUE(touch("GIFT"));
    EXPECT_EQ(told, QStringList{"此商品今日已購入過!"});
    EXPECT_EQ(host.opitem_v.size(), 3);
}

TEST_P(PointsTile, TheEightDigitDisplayShowsTheLineAmountOrTheTotal)
{
    marks.set({'4', 67}, "1");
    marks.set({'4', 70}, "2");
    host.getkey11 = "三聯";
    host.outp_v.set(sale::outp::taxrate, 5);
    // At 0 the display gets the amount of the line, 60, ending in s1. At 1 it gets the total,
    // ending in s2: two lines of 60 and 5 % tax, 60 + 60 + 6 = 126.
    for (const char* shows : {"0", "1"}) {
        marks.set({'4', 322}, shows);
        EXPECT_TRUE(touch("TEA"));
    }
    ASSERT_EQ(devices.sent.size(), 2);
    EXPECT_EQ(devices.sent[0].second, "\x1bQA60\r\x1bs1");
    EXPECT_EQ(devices.sent[1].second, "\x1bQA126\r\x1bs2");
}

TEST_P(PointsTile, AFailingServerShowsTheMessageAndLeavesTheSale)
{
    EXPECT_TRUE(touch("TEA", true));
    // Without its table the goods lookup fails as a query. The touch then returns false, whereas
    // goods that are merely not found give a message and true.
    db.execute("ALTER TABLE st_goods RENAME TO st_away");
    EXPECT_FALSE(touch("TEA", true));
    db.execute("ALTER TABLE st_away RENAME TO st_goods");
    EXPECT_EQ(told, QStringList{"無法建立通道,請重新進入系統"});
    EXPECT_EQ(host.opitem_v.size(), 1);
}

} // namespace
} // namespace kevra
