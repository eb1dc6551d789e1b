/*
 * Exercises the tile for goods sold in several units, from the touch through the unit picker and
 * the scale to the sale line, the customer display and the second screen. The fixture plays the
 * picker and records what it was offered. Settings are blank until a test marks them by set and
 * position, so a test switches on the behaviour it checks. Lines stay in the sale between touches,
 * so tests that loop over cases clear the rows first; otherwise earlier lines would count in the
 * totals.
 */
#include "frontdesk/tiles/tile_host.h"
#include "frontdesk/tiles/unit_tile.h"
#include "platform/device_text.h"

namespace kevra {
namespace {

class UnitTile : public TileHostTest {
protected:
    UnitTile()
    {
        // BASE is the parent unit, BOX is twelve of it through pgoodno and pqty, and W is goods by
        // weight without variants. BOX has no listprice1, which the fallback to the list price
        // relies on.
        for (bool server : {false, true}) {
            addGoods({{sale::goods::goodno, "BASE"},
                      {sale::goods::goodname, "螺絲"},
                      {sale::goods::unit, "個"},
                      {sale::goods::listprice, 10},
                      {sale::goods::listprice1, 8},
                      {sale::goods::discrate, 90},
                      {sale::goods::cost, 6},
                      {sale::goods::scost, 7}},
                     server);
            addGoods({{sale::goods::goodno, "BOX"},
                      {sale::goods::goodname, "螺絲一箱"},
                      {sale::goods::unit, "箱"},
                      {sale::goods::pgoodno, "BASE"},
                      {sale::goods::pqty, 12},
                      {sale::goods::listprice, 100}},
                     server);
            addGoods({{sale::goods::goodno, "W"},
                      {sale::goods::goodname, "散裝釘"},
                      {sale::goods::listprice, 50},
                      {sale::goods::weightmk, 1},
                      {sale::goods::gw, Decimal::scaled(2, 1)}},
                     server);
            add(sale::ctm::table, {{sale::ctm::ctmno, "C1"}, {sale::ctm::outside, 1}, {sale::ctm::discrate, 80}},
                server);
        }
        // Stands in for the host's picker. It notes each unit as code, count and unit name, then
        // answers with `chosen`, or with the touched goods when a test has chosen nothing.
        host.lookpgood = [this](const Rows& units, const QString& goods) {
            QStringList listed;
            for (const Row& unit : units)
                listed << unit[sale::goods::goodno] + ":" + unit[sale::goods::pqty].toString(0) + unit[unitlist::ounit];
            offered << listed.join(' ');
            return chosen.isEmpty() ? goods : chosen;
        };
    }

    bool touch(const QString& code, bool server = false)
    {
        // The profile itself depends on the side here, so `server` goes both to unitChoiceTile and
        // to the base touch, and the two have to agree.
        return TileHostTest::touch(unitChoiceTile(server), code, server);
    }
    QString unitLines() const
    {
        return lines({sale::opitem::goodno, sale::opitem::goodno2, sale::opitem::tradeqty, sale::opitem::wtradeqty,
                      sale::opitem::saleprice});
    }

    QStringList offered;
    QString chosen;
};
ON_BOTH_ENGINES(UnitTile);

TEST_P(UnitTile, AUnitChosenIsSoldInItsParentsUnitsAndMerged)
{
    marks.set({'7', 66}, "1");
    EXPECT_TRUE(touch("W"));
    EXPECT_TRUE(offered.isEmpty()) << "goods without variants open no picker";
    chosen = "BOX";
    EXPECT_TRUE(touch("BASE"));
    // The parent is listed as 1 of itself, and a variant is counted in the parent's unit: a BOX is
    // 12個, though its own unit is 箱.
    EXPECT_EQ(offered, QStringList{"BASE:1個 BOX:12個"});
    marks.set({'6', 34}, "1");
    // With 6/34 on, the same goods raise the line that is there: 2 boxes, and 2 × 12 = 24 in
    // wtradeqty.
    EXPECT_TRUE(touch("BASE"));
    EXPECT_EQ(unitLines(), "W  1 1 50 | BOX BASE 2 24 100");
    // The last line of the sale is the current one, not the line raised.
    EXPECT_EQ(host.current, 1);
    marks.set({'6', 34}, "0");
    EXPECT_TRUE(touch("BASE"));
    EXPECT_EQ(host.opitem_v.size(), 3);
    EXPECT_EQ(host.stextbox10.number(), 1);
    // Four touches have used three keys, because the merged one added no line and took none.
    EXPECT_EQ(host.outp_v[sale::outp::imaxno], 3);
}

TEST_P(UnitTile, PricesFollowTheRuleTheDealerLevelAndADatedPromotion)
{
    struct Case {
        const char* rule;
        const char* customer;
        int promotion;
        QDate first, last;
        int price;
    };
    const QDate today(2024, 3, 6);
    // Rule 0 and the unknown 9 sell at the list price, and rule 1 at the customer's listprice1.
    // Rules 2 and 3 reduce that price of 8 by the goods' rate of 90 or the customer's rate of 80:
    // 7.2 becomes 7 and 6.4 becomes 6. A promotion price replaces the result of rule 1 while its
    // dates include today.
    const Case cases[] = {
        {"0", "C1", 0, {}, {}, 10},
        {"1", "C1", 0, {}, {}, 8},
        {"1", "", 0, {}, {}, 10},  // level 0 is the list price
        {"2", "C1", 0, {}, {}, 7}, // 8 × 90 %, rounded
        {"3", "C1", 0, {}, {}, 6}, // 8 × 80 %
        {"9", "C1", 0, {}, {}, 10},
        {"1", "C1", 5, today, today, 5},         // both days included
        {"1", "C1", 5, today.addDays(1), {}, 8}, // not yet
        {"1", "C1", 5, today.addDays(-9), today.addDays(-1), 8},
        {"1", "C1", 0, today, today, 8}, // a promotion price of 0 is none
    };
    for (const Case& c : cases) {
        // All three promotion fields are written for every case, so the promotion of one case does
        // not carry over into the next.
        db.update(local(sale::goods::goodno) == "BASE", {{local(sale::goods::promprice), c.promotion},
                                                         {local(sale::goods::bpdate), c.first},
                                                         {local(sale::goods::epdate), c.last}});
        marks.set({'6', 32}, c.rule);
        host.fgetkey2 = c.customer;
        host.opitem_v.rows.clear();
        EXPECT_TRUE(touch("BASE"));
        EXPECT_EQ(host.opitem_v.rows.front()[sale::opitem::saleprice], c.price) << c.rule << " " << c.promotion;
    }
    // A dealer price of 0 falls back to the list price; the server knows no promotion.
    db.update(remote(sale::goods::goodno) == "BASE", {{remote(sale::goods::promprice), 5},
                                                      {remote(sale::goods::bpdate), today},
                                                      {remote(sale::goods::epdate), today}});
    // Rule 1 and customer C1 are still set from the last case, and both prices below depend on
    // them.
    host.opitem_v.rows.clear();
    EXPECT_TRUE(touch("BOX"));
    EXPECT_TRUE(touch("BASE", true));
    EXPECT_EQ(lines({sale::opitem::saleprice}), "100 | 8");
}

TEST_P(UnitTile, AWeightAtOrBelowTheTareIsNoReading)
{
    marks.set({'0', 172}, "1");
    marks.set({'0', 173}, "0");
    marks.set({'0', 183}, "0");
    marks.set({'0', 177, 2}, "02");
    // This is the scale's port: "03" is read as 3, as the last check of the test confirms.
    marks.set({'0', 174, 2}, "03");
    // The tare of 0.2 comes off each reading, so 1.7 sells 1.5 and 0.7 sells 0.5. In the first
    // case the reading of 0 is followed by a second one, which counts. An empty quantity marks a
    // case that must sell nothing.
    const std::tuple<QStringList, bool, const char*, const char*> cases[] = {
        {{"0", "1.7"}, false, "1.5", ""},        {{"0.2"}, false, "", ""}, // the tare itself
        {{"0.1", "0"}, false, "", ""},                                     // below it: never a negative quantity
        {{"1.7,1.2.3"}, true, "1.5", "1斤2兩3"}, {{"0.7,0.1.2"}, true, "0.5", "1兩2"},
    };
    // One decimal is needed for quantities such as 1.5.
    decimals.quantity = 1;
    for (const auto& [answers, text, quantity, remark] : cases) {
        // With 0/184 on, an answer carries a second part after the comma for the remark: 1.2.3
        // becomes 1斤2兩3. A leading 0 is dropped with its unit, so 0.1.2 becomes 1兩2. The tare is
        // not taken off the remark.
        marks.set({'0', 184}, text ? "1" : "0");
        host.opitem_v.rows.clear();
        host.outp_v.set(sale::outp::imaxno, 0);
        told.clear();
        scale.answers.assign(answers.begin(), answers.end());
        EXPECT_TRUE(touch("W"));
        if (*quantity) {
            EXPECT_EQ(lines({sale::opitem::tradeqty}), quantity);
            EXPECT_EQ(host.opitem_v.rows.front()[sale::opitem::rem].trimmed(), remark);
            EXPECT_TRUE(told.isEmpty());
        } else {
            EXPECT_EQ(host.opitem_v.size(), 0) << answers.join(' ').toStdString();
            // A touch without a reading takes no key, so the counter stays at the 0 set above.
            EXPECT_EQ(host.outp_v[sale::outp::imaxno], 0);
            EXPECT_EQ(told, QStringList{"讀取重量為0,請重試!"});
        }
    }
    EXPECT_EQ(scale.ports.value(0), 3);
}

TEST_P(UnitTile, TaxIsTakenGoodsByGoodsWhenSetSo)
{
    addGoods({{sale::goods::goodno, "FREE"}, {sale::goods::listprice, 200}, {sale::goods::notaxmk, 1}});
    addGoods({{sale::goods::goodno, "ZERO"}, {sale::goods::listprice, 300}, {sale::goods::zmark, 1}});
    host.getkey11 = "三聯";
    // At 0 the whole sale of 100 + 200 + 300 is taxed at 5 %, which is 30 on a base of 600. At 1
    // only BOX bears tax, 5 on its 100. The base is then 400, because the zmark goods of 300 stay
    // in it and the notaxmk goods of 200 do not.
    for (const auto& [goodsByGoods, tax, base] : {std::tuple{"0", 30, 600}, {"1", 5, 400}}) {
        marks.set({'6', 41}, goodsByGoods);
        host.opitem_v.rows.clear();
        for (const char* code : {"BOX", "FREE", "ZERO"})
            EXPECT_TRUE(touch(code));
        EXPECT_EQ(host.getkey6, 600);
        EXPECT_EQ(host.getkey7, tax) << goodsByGoods;
        EXPECT_EQ(host.stextbox3, 600 + tax);
        EXPECT_EQ(host.outp_v[sale::outp::taxamount], base);
    }
}

TEST_P(UnitTile, SharesAndTheHeadcountGoOntoTheNewLine)
{
    // Both sides get the same values, so the difference between the two lines comes from the side
    // alone: the shares go onto both, the headcount of 4 and the gamount only onto the server's.
    for (const SaleTables* tables : {&local, &remote})
        db.update((*tables)(sale::goods::goodno) == "BASE", {{(*tables)(sale::goods::gdrate1), 40},
                                                             {(*tables)(sale::goods::gdrate2), 60},
                                                             {(*tables)(sale::goods::peoplemk), 1}});
    marks.set({'5', 293}, "1");
    marks.set({'5', 400}, "1");
    marks.set({'5', 123}, "1");
    host.peopleadd = [] { return 4; };
    EXPECT_TRUE(touch("BASE"));
    EXPECT_TRUE(touch("BASE", true));
    EXPECT_EQ(lines({sale::opitem::rate1, sale::opitem::rate2, sale::opitem::peopleqty, sale::opitem::gamount}),
              "40 60 0 0 | 40 60 4 10");
}

TEST_P(UnitTile, AFailingServerLeavesTheSaleAsItWas)
{
    EXPECT_TRUE(touch("BASE", true));
    db.execute("ALTER TABLE st_goods RENAME TO st_away");
    EXPECT_FALSE(touch("BASE", true));
    db.execute("ALTER TABLE st_away RENAME TO st_goods");
    EXPECT_EQ(told, QStringList({"無法建立通道,請重新進入系統"}));
    // The line and the key are those of the first touch; the failed one has added neither.
    EXPECT_EQ(host.opitem_v.size(), 1);
    EXPECT_EQ(host.outp_v[sale::outp::imaxno], 1);
}

TEST_P(UnitTile, AFailingDisplayIsPassedOver)
{
    marks.set({'1', 300}, "1");
    marks.set({'1', 387}, "0");
    // The first touch is sold although its text is lost. Only the second text is recorded, hence
    // two lines and one text.
    devices.failing = true;
    EXPECT_TRUE(touch("BASE"));
    devices.failing = false;
    EXPECT_TRUE(touch("BASE"));
    EXPECT_EQ(host.opitem_v.size(), 2);
    ASSERT_EQ(devices.sent.size(), 1);
    EXPECT_TRUE(devices.sent.front().second.startsWith('\f'));
}

TEST_P(UnitTile, AFigureWiderThanItsFieldGoesToTheDisplayAsAsterisks)
{
    addGoods({{sale::goods::goodno, "BIG"}, {sale::goods::goodname, "塔吊"}, {sale::goods::listprice, 123456789}});
    marks.set({'1', 300}, "1");
    // `shown` must be among the bytes sent and `hidden` must not. 1234567, for instance, is the
    // price cut to 7 places, which would pass for a real but wrong amount.
    const struct {
        const char* model;
        const char* code;
        int touches;
        QByteArray shown;
        const char* hidden;
    } cases[] = {
        // Amount and total, 7 wide on the rows of 30; the quantity of 1 still shows.
        {"0", "BIG", 1, toCp950(toFullWidth(QString(7, '*'))), "1234567"},
        {"0", "BASE", 1, toCp950(toFullWidth(QString("X    1"))), "*"},
        // The amount 7 wide, and the total that just fits its 14, on the rows of 20.
        {"1", "BIG", 1, "PRICE:       *******TOTAL:123456789.0000", "#"},
        // Nine of them come to a total of 15 figures with four decimals, in a field of 14.
        {"2", "BIG", 9, "\x1bQA" + QByteArray(14, '*') + "\r\x1bs2", "1111"},
    };
    // The four decimals decide what fits into 14 places: 123456789.0000 has exactly 14 characters,
    // while 9 × 123456789 = 1111111101 has 15 with its .0000.
    decimals.amount = 4;
    for (const auto& shown : cases) {
        SCOPED_TRACE(shown.model);
        marks.set({'1', 387}, shown.model);
        marks.set({'0', 171}, "1");
        host.opitem_v.rows.clear();
        // The counter hides the fixture's method of the same name, so the call in the body needs
        // this->.
        for (int touch = 0; touch < shown.touches; ++touch)
            EXPECT_TRUE(this->touch(shown.code));
        ASSERT_FALSE(devices.sent.isEmpty());
        // Each touch may send a text; the last one shows the total of all the touches.
        const QByteArray bytes = devices.sent.back().second;
        EXPECT_TRUE(bytes.contains(shown.shown)) << bytes.toHex().toStdString();
        EXPECT_FALSE(bytes.contains(shown.hidden)) << bytes.toHex().toStdString();
    }
}

TEST_P(UnitTile, TheSecondScreenNamesTheGoodsFromTheHostsOwnTableOnTheServerToo)
{
    // The two rows differ in the name alone, so the name that appears tells which table was read.
    addGoods({{sale::goods::goodno, "N"}, {sale::goods::goodname, "本地名"}, {sale::goods::listprice, 5}});
    addGoods({{sale::goods::goodno, "N"}, {sale::goods::goodname, "伺服器名"}, {sale::goods::listprice, 5}}, true);
    marks.set({'6', 84}, "1");
    marks.set({'6', 85}, "0");
    EXPECT_TRUE(touch("N", true));
    EXPECT_EQ(stored(db, {remote(sale::scr2_datai::goodname2)}), "本地名");
    EXPECT_EQ(stored(db, {remote(sale::scr2_data::scr_line1)}), "本地名");
    EXPECT_EQ(host.stextbox1.text(), "伺服器名") << "the current line's box reads the server";
    // The styled tile names them from the server's.
    EXPECT_TRUE(TileHostTest::touch(styledTile(true), "N", true));
    EXPECT_EQ(stored(db, {remote(sale::scr2_data::scr_line1)}), "伺服器名");
}

TEST_P(UnitTile, AnEmptyTileDoesNothing)
{
    // With 6/33 on, a sale is followed by the quantity entry. A blank code ends the touch before
    // that, and before the grid refresh.
    marks.set({'6', 33}, "1");
    EXPECT_TRUE(touch("  "));
    EXPECT_EQ(host.opitem_v.size(), 0);
    EXPECT_EQ(gridRefreshes, 0);
    EXPECT_EQ(quantityEntries, 0);
    EXPECT_TRUE(touch("BASE"));
    EXPECT_EQ(quantityEntries, 1);
}

TEST_P(UnitTile, CombinationGoodsGoToTheHostsFormOnItsOwnTables)
{
    for (bool server : {false, true})
        addGoods({{sale::goods::goodno, "SET"}, {sale::goods::listprice, 99}, {sale::goods::bommark, 1}}, server);
    int combinations = 0;
    host.bomadd = [&](SaleHost&) { ++combinations; };
    marks.set({'1', 399}, "!");
    EXPECT_TRUE(touch("SET"));
    EXPECT_EQ(combinations, 1);
    EXPECT_EQ(host.opitem_v.size(), 0);
    EXPECT_EQ(host.outp_v[sale::outp::imaxno], 1) << "the key is handed out before the form opens";
    // The server has no combination form.
    EXPECT_TRUE(touch("SET", true));
    // The server sells the set as an ordinary line. Its key is 2 because key 1 went to the form,
    // and no line carries that one.
    EXPECT_EQ(combinations, 1);
    EXPECT_EQ(lines({sale::opitem::goodno, sale::opitem::pkno}), "SET 2");
}

TEST_P(UnitTile, InEnglishTheMessagesAndTheTaxedKindAreEnglish)
{
    // "!" at 0/97 switches the message to English. The kind Plus_tax adds tax as 三聯 does: 5 % of
    // the 100 for BOX is 5, and the code that is not found leaves it unchanged.
    marks.set({'0', 97}, "!");
    host.getkey11 = "Plus_tax";
    EXPECT_TRUE(touch("BOX"));
    EXPECT_TRUE(touch("nothing"));
    EXPECT_EQ(told, QStringList{"The absence of such goods, please re-enter"});
    EXPECT_EQ(host.getkey7, 5);
}

} // namespace
} // namespace kevra
