/*
 * Touches goods codes on the tile from thobj() and compares the sale's lines, header totals,
 * messages and device output with literal values. A test first fills tables and sets marks, which
 * are settings addressed by a character and a number; a touch then adds or raises rows in
 * host.opitem_v, and lines() turns chosen columns into one string. Rows, marks, messages and the
 * line counter last from one touch to the next within a test, so loops clear what they compare,
 * and later steps often build on marks set earlier.
 */
#include "frontdesk/rules/cashier_display.h"
#include "frontdesk/tiles/sale_tile.h"
#include "frontdesk/tiles/tile_host.h"

namespace kevra {
namespace {

namespace g = sale::goods;
namespace o = sale::opitem;

/// The base tile over a shop of plain goods: A at 100, B whose barcode is "4710", and customer C3 of dealer level 3.
class SaleTile : public TileHostTest {
protected:
    // A's figures all differ, so a price or cost taken from the wrong column shows at once. The
    // line cost is 40 from cost, or 35 from scost once mark ('1', 328) is "0".
    SaleTile()
    {
        addGoods({{g::goodno, "A"},
                  {g::goodname, "鷹架"},
                  {g::listprice, 100},
                  {g::listprice3, 80},
                  {g::cost, 40},
                  {g::scost, 35}});
        addGoods({{g::goodno, "B"}, {g::gbarcode, "4710"}, {g::listprice, 50}});
        add(sale::ctm::table, {{sale::ctm::ctmno, "C3"}, {sale::ctm::outside, 3}});
        host.getkey11 = "三聯";
    }

    // The qualified call is needed: this one-argument form hides the base class's touch, so an
    // unqualified call would not find the other.
    bool touch(const QString& code) { return TileHostTest::touch(thobj(), code); }
    /// Price and kind of the sale's lines.
    QString priced() const { return lines({o::goodno, o::tradeqty, o::saleprice, o::okind}); }
};
ON_BOTH_ENGINES(SaleTile);

TEST_P(SaleTile, TheStopSaleListRefusesItsGoodsWithinTheirDaysAlsoByBarcode)
{
    // First and last day are the same here, and both count as stopped: A is refused on 6 March and
    // sells again on the 7th.
    add(sale::endsales::table, {{sale::endsales::goodno, "A"},
                                {sale::endsales::besdate, QDate(2024, 3, 6)},
                                {sale::endsales::eesdate, QDate(2024, 3, 6)}});
    // This row covers 6 March too, yet B sells on that day. The difference is gmark 1: D's row
    // further down also lacks a first day, has no gmark, and does stop its goods.
    add(sale::endsales::table,
        {{sale::endsales::goodno, "B"}, {sale::endsales::gmark, 1}, {sale::endsales::eesdate, QDate(2024, 12, 31)}});
    const std::tuple<const char*, QDate, bool> cases[] = {
        {"A", QDate(2024, 3, 6), false}, {"A", QDate(2024, 3, 7), true}, {"B", QDate(2024, 3, 6), true}};
    for (const auto& [code, day, sells] : cases) {
        host.opitem_v.rows.clear();
        today = day;
        touch(code);
        EXPECT_EQ(host.opitem_v.size(), sells ? 1 : 0) << code << " " << day.toString().toStdString();
    }
    EXPECT_EQ(told.first(), "此商品目前於2024.03.06~2024.03.06停賣狀態,請選擇其它商品");

    // A tile that holds the stopped goods' barcode finds them stopped too; an empty last day stops nothing.
    add(sale::endsales::table, {{sale::endsales::goodno, "C"}, {sale::endsales::besdate, QDate(2024, 1, 1)}});
    addGoods({{g::goodno, "C"}, {g::listprice, 5}});
    addGoods({{g::goodno, "D"}, {g::gbarcode, "990"}, {g::listprice, 5}});
    add(sale::endsales::table, {{sale::endsales::goodno, "D"}, {sale::endsales::eesdate, QDate(2024, 3, 9)}});
    host.opitem_v.rows.clear();
    today = QDate(2024, 3, 6);
    // 990 is D's barcode while the stop row names D, so the refusal has to go by the goods found
    // and not by the touched text.
    touch("990");
    touch("C");
    EXPECT_EQ(lines({o::goodno}), "C");
}

TEST_P(SaleTile, PriceRulesAndTheirPriorityMark)
{
    // The floor of 95 lies above the level prices 70 and 60 and above 90 per cent of 100, so a
    // preset price for R comes out as 95, whereas the plain list price stays 100.
    addGoods({{g::goodno, "R"},
              {g::listprice, 100},
              {g::listprice1, 70},
              {g::listprice9, 60},
              {g::discrate, 90},
              {g::limitprice, 95}});
    addGoods({{g::goodno, "Z"}, {g::listprice, -50}, {g::kindno, "折扣品"}});
    add(sale::ctm::table, {{sale::ctm::ctmno, "C1"}, {sale::ctm::outside, 1}, {sale::ctm::discrate, 80}});
    add(sale::ctm::table, {{sale::ctm::ctmno, "C9"}, {sale::ctm::outside, 9}});
    // Three customer prices for C1 under rule 4: a price of 0 counts as none, so R sells at 100;
    // A's ended on 5 March, so A sells at 100; B's has no end date and gives 44.
    add(sale::cgitem::table, {{sale::cgitem::goodno, "R"},
                              {sale::cgitem::ctmno, "C1"},
                              {sale::cgitem::saleprice, 0},
                              {sale::cgitem::edate, QDate(2024, 3, 6)}});
    add(sale::cgitem::table, {{sale::cgitem::goodno, "A"},
                              {sale::cgitem::ctmno, "C1"},
                              {sale::cgitem::saleprice, 66},
                              {sale::cgitem::edate, QDate(2024, 3, 5)}});
    add(sale::cgitem::table, {{sale::cgitem::goodno, "B"}, {sale::cgitem::ctmno, "C1"}, {sale::cgitem::saleprice, 44}});
    // Rule 5 takes the price of the latest earlier sale by trade date. The newest row, 33, is
    // added second, so neither the first nor the last row added gives the right answer.
    for (const auto& [day, price] :
         {std::pair{QDate(2024, 1, 2), 30}, {QDate(2024, 2, 2), 33}, {QDate(2023, 2, 2), 20}})
        add(sale::opitem::table, {{o::goodno, "B"}, {o::ctmno, "C1"}, {o::saleprice, price}, {o::tradedate, day}});
    // The floor price shows the priority mark: 95 for R whenever a preset price is below it.
    mark('9', 299, "0");
    mark('9', 300, "0");
    mark('a', 241, "1");
    mark('1', 274, "1");
    // Read as rule, customer, goods, price. Where a rule has nothing to offer, the list price
    // stands: B has no price for level 3 and sells at 50, and C3 has no earlier sale of B under
    // rule 5. Rule 3 leaves A at 100 although C1 carries a discrate of 80, and rule 7 gives the
    // list price. Z shows that a negative price passes through unchanged, without being lifted to
    // zero or replaced.
    const std::tuple<const char*, const char*, const char*, int> cases[] = {
        {"0", "C1", "R", 100}, {"1", "C1", "R", 95}, {"1", "C9", "R", 95}, {"1", "", "R", 100},   {"1", "C3", "B", 50},
        {"2", "", "R", 95},    {"2", "", "A", 100},  {"3", "C1", "R", 95}, {"3", "C1", "A", 100}, {"4", "C1", "R", 100},
        {"4", "C1", "A", 100}, {"4", "C1", "B", 44}, {"5", "C1", "B", 33}, {"5", "C3", "B", 50},  {"7", "C1", "R", 100},
        {"1", "C1", "Z", -50}, {"4", "C1", "Z", -50}};
    for (const auto& [rule, customer, code, price] : cases) {
        host.opitem_v.rows.clear();
        mark('3', 133, rule);
        host.fgetkey2 = customer;
        touch(code);
        ASSERT_EQ(host.opitem_v.size(), 1) << rule << customer << code;
        EXPECT_EQ(host.opitem_v.rows[0][o::saleprice], price) << rule << " " << customer << " " << code;
        EXPECT_EQ(host.opitem_v.rows[0][o::saleprice2], price);
    }
    // Dealer prices off: every customer at level 0; and the line cost by main 328.
    mark('1', 274, "0");
    mark('1', 328, "0");
    mark('3', 133, "1");
    host.opitem_v.rows.clear();
    // With dealer prices on, rule 1 would give C3 the 80 of level 3; the expected 100 proves the
    // mark switches that off.
    host.fgetkey2 = "C3";
    touch("A");
    EXPECT_EQ(lines({o::saleprice, o::cost}), "100 35");
}

TEST_P(SaleTile, ACombinedBarcodeCarriesItsPriceAndRemark)
{
    // Code at 1 for 4, price at 5 for 5, remark at 10 for 2.
    mark('5', 206, "1");
    // Each mark holds two digits for the start, counted from 1, and two for the length.
    // "4710001509Q" thus splits into "4710", "00150" and "9Q": B by its barcode, a price of 150
    // and the remark.
    mark('5', 207, "0104");
    mark('5', 211, "0505");
    mark('5', 215, "1002");
    touch("4710001509Q");
    // A shorter code fills its four places with blanks, which must not keep "A   " from finding A.
    touch("A   00150XY");
    // A code piece that finds nothing: the whole code is looked for, priced by the rules, and the remark stays.
    addGoods({{g::goodno, "ZZZZ12345RM"}, {g::listprice, 60}});
    // The price piece here reads 12345, but the line must cost 60, since the goods were found by
    // the whole code.
    touch("ZZZZ12345RM");
    EXPECT_EQ(lines({o::goodno, o::saleprice, o::rem}), "B 150 9Q | A 150 XY | ZZZZ12345RM 60 RM");
}

TEST_P(SaleTile, MergingRaisesTheLineAndItsPartsButNeverAFreeAddOn)
{
    addGoods({{g::goodno, "K"}, {g::listprice, 300}, {g::cobmk, 1}});
    addGoods({{g::goodno, "P1"}, {g::cost, 7}, {g::scost, 6}});
    add(sale::bom::table, {{sale::bom::prodno, "K"}});
    // Part 2 is stored before part 1 so that the expected order can come from line_no alone. P2
    // has no goods row; it still gets a line, with cost 0.
    add(sale::bitem::table,
        {{sale::bitem::prodno, "K"}, {sale::bitem::line_no, 2}, {sale::bitem::goodno, "P2"}, {sale::bitem::bomqty, 3}});
    add(sale::bitem::table,
        {{sale::bitem::prodno, "K"}, {sale::bitem::line_no, 1}, {sale::bitem::goodno, "P1"}, {sale::bitem::bomqty, 2}});
    mark('7', 84, "1");
    mark('1', 328, "0");
    for (const char* merging : {"0", "1"}) {
        host.opitem_v.rows.clear();
        // The counter has to go back to 0 with the rows, or the second round would not number its
        // lines from 1.
        host.outp_v.set(sale::outp::imaxno, 0);
        mark('9', 393, merging);
        touch("K");
        touch("K");
        touch("A");
        // Without merging, each touch of K writes three lines, the goods and two parts, and A adds
        // one: 3 + 3 + 1 = 7.
        if (QString(merging) == "0") {
            EXPECT_EQ(host.opitem_v.size(), 7);
            continue;
        }
        EXPECT_EQ(lines({o::line_no, o::goodno, o::tradeqty, o::saleprice, o::cost, o::okind, o::prodno, o::pkno}),
                  "1 K 2 300 0   1 | 2 P1 4 0 6 附 K 2 | 3 P2 6 0 0 附 K 3 | 4 A 1 100 35   4");
        // The part line keeps its quantity for one K, which is still 2 after the line itself has
        // grown to 4.
        EXPECT_EQ(host.opitem_v.rows[1][o::gnote15].trimmed(), "2");
    }
    // Without the product variant there are no part lines.
    host.opitem_v.rows.clear();
    softwareVariant = "002";
    touch("K");
    EXPECT_EQ(host.opitem_v.size(), 1);

    // A free add-on line of the goods is left alone; the goods get a line of their own.
    host.opitem_v.rows.clear();
    // Merging is still on from the loop's last round, so without the exception for 促 lines this
    // touch would raise the free line to 2.
    host.opitem_v.append().set(o::goodno, "A").set(o::tradeqty, 1).set(o::okind, "促").set(o::gnote15, "Y");
    touch("A");
    EXPECT_EQ(priced(), "A 1 0 促 | A 1 100 ");
}

TEST_P(SaleTile, WeighedGoodsTakeTheNetWeightAndPriceBreaksFollowTheQuantity)
{
    addGoods({{g::goodno, "W"},
              {g::listprice, 100},
              {g::weightmk, 1},
              {g::wgw, 0},
              {g::maxqty1, 10},
              {g::mprice1, 90},
              {g::maxqty2, 50},
              {g::mprice2, 80}});
    addGoods({{g::goodno, "N"}, {g::listprice, 70}, {g::weightmk, 1}});
    mark('0', 172, "1");
    mark('0', 173, "0");
    mark('0', 174, "07");
    mark('9', 392, "1");
    // One answer is used for each touch. Bands hold up to their maximum: 5 is within 10 and costs
    // 90, 30 is within 50 and costs 80, and 60 lies beyond the last band and keeps its 80. N has
    // no bands and stays at its list price of 70.
    scale.answers = {"5", "30", "60", "2"};
    for (int i = 0; i < 3; ++i)
        touch("W");
    touch("N");
    EXPECT_EQ(lines({o::tradeqty, o::saleprice, o::saleprice2, o::discrate}),
              "5 90 90 100 | 30 80 80 100 | 60 80 80 100 | 2 70 70 100");
    // The port comes from mark ('0', 174): "07" is read as the number 7.
    EXPECT_EQ(scale.ports.first(), 7);
}

TEST_P(SaleTile, TheScaleIsReadUpToItsCountAndAReadingBelowTheTareSellsNothing)
{
    // The tare wgw is 5 with two decimals, 0.05, and is taken off the weight before the comma.
    addGoods({{g::goodno, "W"}, {g::listprice, 10}, {g::weightmk, 1}, {g::wgw, Decimal::scaled(5, 2)}});
    mark('0', 172, "1");
    mark('0', 173, "0");
    mark('0', 177, "03");
    mark('0', 184, "1");
    decimals.quantity = 2;
    struct Case {
        std::deque<QString> answers;
        const char* line;
    };
    // A zero reading is tried again, up to the three times set by mark ('0', 177), so the 9
    // waiting in fourth place is never used. The first case sells 2.35 less 0.05, that is 2.3,
    // while the remark is built from the digits after the comma and keeps the gross weight. A
    // leading 0 is left out of the remark, as in 6兩4. A net weight of zero (0.05) or below (0.01)
    // sells nothing.
    const Case cases[] = {
        {{"0,0.0.0", "2.35,2.3.5"}, "2.3  2斤3兩5"},
        {{"0.4,0.6.4"}, "0.35  6兩4"},
        {{"0,0.0.0", "0,0.0.0", "0,0.0.0", "9,9.0.0"}, nullptr},
        {{"0.05,0.0.8"}, nullptr},
        {{"0.01,0.0.2"}, nullptr},
    };
    for (const Case& each : cases) {
        host.opitem_v.rows.clear();
        host.outp_v.set(sale::outp::imaxno, 0);
        told.clear();
        scale.answers = each.answers;
        touch("W");
        if (each.line) {
            EXPECT_EQ(lines({o::tradeqty, o::rem}), each.line);
            continue;
        }
        EXPECT_TRUE(host.opitem_v.empty()) << each.answers.front().toStdString();
        EXPECT_EQ(told, QStringList{"讀取重量為0,請重試!"});
        // A refused weighing must not use up a line number, or the next line would leave a gap.
        EXPECT_EQ(host.outp_v[sale::outp::imaxno], 0);
    }
}

TEST_P(SaleTile, TimedPromotionsByDayAndHour)
{
    namespace p = sale::promotion1;
    addGoods({{g::goodno, "T"}, {g::listprice, 100}, {g::listprice1, 100}, {g::limitprice, 95}});
    addGoods({{g::goodno, "S"}, {g::listprice, 100}});
    addGoods({{g::goodno, "M"}, {g::listprice, 100}});
    add(sale::ctm::table, {{sale::ctm::ctmno, "C1"}, {sale::ctm::outside, 1}});
    // The extra columns are taken by value so that the shared ones, the whole of March 2024 and
    // the hours, can be appended before the row is stored.
    const auto promotion = [&](const char* code, int begin, int end, std::vector<std::pair<Column, Value>> more) {
        more.insert(more.end(), {{p::goodno, code},
                                 {p::begdate, QDate(2024, 3, 1)},
                                 {p::enddate, QDate(2024, 3, 31)},
                                 {p::beghour, begin},
                                 {p::endhour, end}});
        add(p::table, more);
    };
    promotion("T", 9, 12, {{p::promdis, 90}});
    promotion("S", 9, 12, {{p::day3, 1}, {p::day10, 1}, {p::promprice, 70}});
    // These hours begin later than they end. The case at 23:00 expects the list price, so the span
    // is not carried over midnight.
    promotion("M", 22, 2, {{p::promprice, 10}});
    mark('9', 299, "1");
    mark('3', 133, "1");
    struct Case {
        const char* code;
        const char* customer;
        QDateTime at;
        const char* sale;
    };
    const QDateTime wednesday(QDate(2024, 3, 6), QTime(10, 30));
    const QDateTime thursday(QDate(2024, 3, 7), QTime(10, 30));
    // T at 90 per cent sells for 90 although its lowest price is 95; the floor comes in only for
    // C1, who gets 95 and no 促. End hour 12 is over at 12:01. S is marked for Wednesday: on
    // Thursday within the hours the touch is refused, leaving no line, but at 13:00 on the same
    // day it sells at the normal 100.
    const Case cases[] = {
        {"T", "", wednesday, "T 1 90 促"},
        // A price of the customer's own keeps its priority, down to the goods' lowest price.
        {"T", "C1", wednesday, "T 1 95 "},
        {"T", "", QDateTime(QDate(2024, 3, 6), QTime(12, 1)), "T 1 100 "},
        {"S", "", wednesday, "S 1 70 促"},
        {"S", "", thursday, ""},
        {"S", "", QDateTime(QDate(2024, 3, 7), QTime(13, 0)), "S 1 100 "},
        {"M", "", QDateTime(QDate(2024, 3, 6), QTime(23, 0)), "M 1 100 "},
    };
    for (const Case& each : cases) {
        host.opitem_v.rows.clear();
        now = each.at;
        host.fgetkey2 = each.customer;
        touch(each.code);
        EXPECT_EQ(priced(), each.sale) << each.code << " " << each.at.toString().toStdString();
    }
    // Only S on Thursday at 10:30 may add a message, so the whole list is compared and not just
    // its first entry.
    EXPECT_EQ(told, QStringList{"此商品為限時促銷"});
}

TEST_P(SaleTile, AQuantityPromotionOffersItsAddOnOnceEnoughIsBought)
{
    namespace p = sale::promotion2;
    addGoods({{g::goodno, "G"}, {g::goodname, "贈品"}, {g::listprice, 40}, {g::cost, 12}});
    add(p::table, {{p::goodno, "A"},
                   {p::begdate, QDate(2024, 3, 1)},
                   {p::enddate, QDate(2024, 3, 31)},
                   {p::endhour, 23},
                   {p::endmin, 59},
                   {p::tradeqty, 3},
                   {p::goodno2, "G"},
                   {p::tradeqty2, 2},
                   {p::promdis, 50}});
    mark('9', 300, "1");
    QList<AddOnOffer> offers;
    // Stands in for the cashier's dialog: it records what was offered and accepts two add-ons.
    host.getitemg = [&](const AddOnOffer& offer) {
        offers << offer;
        return AddOnAnswer{.lnRet_ok = 1, .lnRet_gqty = 2};
    };
    for (int i = 0; i < 4; ++i)
        touch("A");
    ASSERT_EQ(offers.size(), 1);
    EXPECT_EQ(offers[0].lnTot_tsqty, 3);
    EXPECT_EQ(offers[0].lnMaxqty, 2);
    EXPECT_EQ(offers[0].lcRet_goodname, "贈品");
    // The third A completes the quantity of 3, so the add-on line follows it at once, at half of
    // 40. The three A lines are marked Y as used up; the fourth A starts a new count without the
    // mark, which is why four touches bring one offer.
    EXPECT_EQ(lines({o::line_no, o::goodno, o::tradeqty, o::saleprice, o::cost, o::okind, o::gnote15, o::pkno}),
              "1 A 1 100 40  Y 1 | 2 A 1 100 40  Y 2 | 3 A 1 100 40  Y 3 | 4 G 2 20 12 促 Y 4 | 5 A 1 100 40   5");

    // Buying more than required offers the whole number of add-ons it earns.
    EXPECT_EQ(addOnsOffered(7, 3, 2), 4);
    // Only full sets count: the 7 above holds two sets of 3 and earns 2 for each, while 3 is
    // exactly one set.
    EXPECT_EQ(addOnsOffered(3, 3, 2), 2);
    EXPECT_EQ(addOnsOffered(0, 3, 2), 0);
}

TEST_P(SaleTile, TaxIsFivePerCentOrTheHeaderRateGoodsByGoods)
{
    addGoods({{g::goodno, "F"}, {g::listprice, 200}, {g::notaxmk, 1}});
    addGoods({{g::goodno, "L"}, {g::listprice, 100}, {g::staxmk, 1}, {g::stax, 3}});
    addGoods({{g::goodno, "Q"}, {g::listprice, 300}, {g::zmark, 1}});
    host.outp_v.set(sale::outp::taxrate, 10);
    struct Case {
        const char* kind;
        const char* goodsByGoods;
        std::vector<const char*> codes;
        int base, zeroRated, tax, total;
    };
    // In the first case the rate is 5 per cent although the header says 10. In the last, goods by
    // goods, the header's 10 applies: the base is 100 for A, 97 for L (100 less its stax of 3) and
    // 300 for Q, with F's 200 left out, so 497. Q's 300 also stands alone as zero-rated. Tax is 10
    // per cent of 197, rounded to 20, and the total is 700 + 20.
    const Case cases[] = {
        {"三聯", "0", {"A", "A", "A", "A", "A", "A", "A", "A", "A", "A"}, 1000, 0, 50, 1050},
        {"二聯", "0", {"A"}, 100, 0, 7, 107},
        {"三聯", "!", {"A", "F", "L", "Q", "nothing"}, 497, 300, 20, 720},
    };
    for (const Case& each : cases) {
        host.opitem_v.rows.clear();
        // The 7 is put there beforehand because a 二聯 sale leaves the tax as it finds it: 100 + 7 =
        // 107. A 三聯 sale overwrites it.
        host.getkey7 = 7;
        host.getkey11 = each.kind;
        mark('5', 394, each.goodsByGoods);
        for (const char* code : each.codes)
            touch(code);
        EXPECT_EQ(host.outp_v[sale::outp::taxamount], each.base) << each.kind << each.goodsByGoods;
        EXPECT_EQ(host.outp_v[sale::outp::taxamount0], each.zeroRated);
        EXPECT_EQ(host.getkey7, each.tax);
        EXPECT_EQ(host.stextbox3, each.total);
    }
}

TEST_P(SaleTile, TheCurrentLineGoesToTheBoxesThePoleDisplayAndTheSecondScreen)
{
    mark('3', 91, "1");
    mark('6', 208, "0");
    mark('6', 380, "1");
    mark('6', 381, "0");
    mark('7', 255, "1");
    touch("A");
    EXPECT_EQ(host.stextbox1.text(), "鷹架");
    EXPECT_EQ(host.stextbox2.number(), 1);
    EXPECT_EQ(host.stextbox10.number(), 1);
    // The text sent starts with a form feed and then has three rows of 15 full-width characters,
    // two bytes each in CP950, so 30 bytes a row. The total of 105 is 100 plus 5 per cent tax.
    ASSERT_EQ(devices.sent.size(), 1);
    // Width 0 means 30: the cashier's three rows.
    EXPECT_EQ(fromCp950(devices.sent.takeLast().second), "\x0c鷹架" + QString(13, QChar(0x3000))
                                                             + "Ｘ　　　　１　　　　　　１００" + "小計："
                                                             + QString(9, QChar(0x3000)) + "１０５");

    // A code that finds no goods still shows the last line; a failing port is passed over.
    devices.failing = true;
    told.clear();
    EXPECT_TRUE(touch("nothing"));
    EXPECT_EQ(host.current, 0);
    EXPECT_EQ(told, QStringList{"無此貨品,請重新輸入"});
    // The quantity entry follows each touch, including the one that found no goods.
    EXPECT_EQ(quantityEntries, 2);
    devices.failing = false;

    mark('6', 381, "1");
    mark('6', 380, "0");
    mark('6', 382, "20");
    touch("B");
    // Both rows fill exactly the 20 places of mark ('6', 382), figures to the right. The total is
    // 150 plus a tax of 7.5 rounded up to 8.
    EXPECT_EQ(devices.sent.takeLast().second, "\x0cPRICE:            50TOTAL:           158");
    mark('6', 381, "2");
    mark('0', 171, "0");
    touch("B");
    EXPECT_EQ(devices.sent.takeLast().second, senddisp8('1', "50"));
    mark('3', 91, "0");
    touch("B");
    EXPECT_TRUE(devices.sent.isEmpty());

    // The second screen in place of the pole display, its lines mirrored as they are written.
    mark('6', 208, "1");
    mark('6', 308, "1");
    mark('3', 91, "1");
    touch("A");
    EXPECT_TRUE(devices.sent.isEmpty());
    // The total checks the whole run: two A and three B make 350, and the tax of 17.5 rounds up to
    // 18, so 368 over 5 lines.
    EXPECT_EQ(stored(db, {local(sale::scr2_data::scr_line1), local(sale::scr2_data::scr_line2),
                          local(sale::scr2_data::itemcount), local(sale::scr2_data::tamount)}),
              "鷹架 1 X 100=100 5 368");
    // Only the fifth line is expected, since the four before it were written while mark ('6', 208)
    // was still "0".
    EXPECT_EQ(stored(db, {local(sale::scr2_datai::pkno), local(sale::scr2_datai::goodname2),
                          local(sale::scr2_datai::saleprice)}),
              "5 鷹架 100");
}

TEST_P(SaleTile, TheModifierThePictureAndTheSafetyStockWarning)
{
    addGoods({{g::goodno, "H"},
              {g::listprice, 20},
              {g::pgmark, 1},
              {g::quantity, 5},
              {g::safeqty, 5},
              {g::photopath, "/nowhere/h.jpg"}});
    // -1 can never be a line index, so it tells "not called" from a call on the first line. The
    // later value 1 also proves that the current line is set before the modifier opens.
    int modified = -1;
    host.shape48 = [&] { modified = host.current; };
    touch("A");
    EXPECT_EQ(modified, -1);
    EXPECT_EQ(host.gphoto, "");
    context.showPicture = 1;
    mark('9', 397, "1");
    decimals.quantity = 1;
    touch("H");
    EXPECT_EQ(modified, 1);
    // The goods' picture path does not exist, so the stock picture takes its place.
    EXPECT_EQ(host.gphoto, "emplogo.bmp");
    // The warning counts the sale itself: 5 in stock less 1 sold is 4, under the safety stock of
    // 5, printed with the one decimal set above.
    EXPECT_EQ(told, QStringList{"注意!銷售後庫存量: 4.0 將小於安全庫存"});
}

TEST_P(SaleTile, WithoutPromotionsAPresetPriceStopsAtTheLowestUnlessTheMarkIsIgnored)
{
    addGoods({{g::goodno, "R"}, {g::listprice, 100}, {g::listprice1, 70}, {g::limitprice, 95}});
    add(sale::ctm::table, {{sale::ctm::ctmno, "C1"}, {sale::ctm::outside, 1}});
    mark('3', 133, "1");
    host.fgetkey2 = "C1";
    // A timed promotion that finds no row keeps to the lowest price as well.
    const std::tuple<const char*, const char*, const char*, int> cases[] = {
        {"0", "0", "1", 95}, {"0", "0", "0", 70}, {"0", "1", "1", 70}, {"1", "0", "1", 95}};
    // No promotion rows exist, so the marks alone decide between the level price of 70 and the
    // floor of 95. The floor holds with the keeping mark on, but gives way once promotions by
    // quantity are switched on without the timed ones.
    for (const auto& [timed, byQuantity, keepsMark, price] : cases) {
        host.opitem_v.rows.clear();
        mark('9', 299, timed);
        mark('9', 300, byQuantity);
        mark('a', 241, keepsMark);
        touch("R");
        EXPECT_EQ(host.opitem_v.rows[0][o::saleprice], price) << timed << byQuantity << keepsMark;
    }
}

} // namespace
} // namespace kevra
