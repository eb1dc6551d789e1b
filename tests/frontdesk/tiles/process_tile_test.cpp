/*
 * Touches ordinary and made-to-order goods on the thobjpr tile and checks lines, prices, tax,
 * display and texts. For made-to-order goods the tile loads the options, hands them to the prbom1
 * hook and turns the chosen ones into part lines tied to the main line by its key. The hook here
 * plays the chooser and returns the fixture's choice, which a test may change between touches.
 * Marks select merging, price level and tax method.
 */
#include "frontdesk/tiles/process_tile.h"
#include "frontdesk/tiles/tile_host.h"

namespace kevra {
namespace {

namespace g = sale::goods;
namespace o = sale::opitem;

/// Goods A at 100, and a cake M made to order from three options of which the chooser takes 12 and 15.
class ProcessTile : public TileHostTest {
protected:
    ProcessTile()
    {
        for (bool server : {false, true}) {
            addGoods({{g::goodno, "A"},
                      {g::goodname, "咖啡"},
                      {g::listprice, 100},
                      {g::listprice2, 100},
                      {g::discrate, 90},
                      {g::cost, 40},
                      {g::scost, 35}},
                     server);
            addGoods({{g::goodno, "M"}, {g::goodname, "蛋糕"}, {g::listprice, 500}, {g::prmark, 1}}, server);
            add(sale::ctm::table, {{sale::ctm::ctmno, "C2"}, {sale::ctm::outside, 2}}, server);
        }
        // The options are stored locally only, even for touches that use the server's goods.
        for (const auto& [key, code, name] : {std::tuple{12, "K1", "巧克力"}, {13, "K2", "草莓"}, {15, "K3", "蠟燭"}}) {
            add(sale::prbitem::table, {{sale::prbitem::goodno, "M"},
                                       {sale::prbitem::mkno, code},
                                       {sale::prbitem::pkno, key},
                                       {sale::prbitem::mkspec, "舊"}});
            add(sale::makei::table, {{sale::makei::mkno, code}, {sale::makei::mkname, name}});
        }
        // The stored spec "舊" must have been emptied before the chooser opens. It then picks every
        // option but 13 and writes a new spec, which ends up in the remark of the part lines.
        host.prbom1 = [this](Rows& options, bool) {
            ++chooserOpened;
            for (Row& row : options) {
                EXPECT_EQ(row.value(sale::prbitem::mkspec).text(), "");
                if (row.value(sale::prbitem::pkno).number() != 13)
                    row.set(option::chomk, 1).setValue(sale::prbitem::mkspec, "6吋");
            }
            return choice;
        };
        host.getkey11 = "三聯";
    }

    bool touch(const QString& code, bool server = false) { return TileHostTest::touch(thobjpr(), code, server); }

    // A lnCancelmk of 1 stands for a confirmed choice and 0 for leaving the chooser. Quantity 2
    // and price 650 replace the touch's usual 1 and M's list price of 500.
    OptionAnswer choice{.lnCancelmk = 1, .lnPrtradeqty = 2, .lnPramount = 650, .lcPklist2 = "x,"};
    int chooserOpened = 0;
};
ON_BOTH_ENGINES(ProcessTile);

TEST_P(ProcessTile, ChosenOptionsBecomePartLinesOfOneGroup)
{
    touch("A");
    touch("M");
    // The main line has key 2, and both part lines carry it in bpkno. They cost 0, because the
    // chosen price sits on the main line, and pklist1 lists the keys of the chosen options.
    EXPECT_EQ(lines({o::line_no, o::goodno, o::goodname2, o::tradeqty, o::saleprice, o::pkno, o::bpkno, o::rem,
                     o::okind, o::pklist1, o::pklist2}),
              "1 A  1 100 1 1     | 2 M  2 650 2 2   12,15, x, | 3  -巧克力 2 0 3 2 6吋 附 12,15,  | "
              "4  -蠟燭 2 0 4 2 6吋 附 12,15, ");
    EXPECT_EQ(host.outp_v[sale::outp::imaxno], 4);
    // The quantity leaves the part lines out; the count does not.
    EXPECT_EQ(host.stextbox8.number(), 4);
    EXPECT_EQ(host.stextbox9.number(), 3);
    // One A at 100 and two M at 650 make 1400.
    EXPECT_EQ(host.getkey6, 1400);
    // The main line becomes current, not the last part line written.
    EXPECT_EQ(host.current, 1);
    EXPECT_EQ(host.stextbox1.text(), "蛋糕");

    // Made-to-order goods are never counted up; a chooser left without confirming changes nothing.
    mark('6', 333, "1");
    touch("M");
    EXPECT_EQ(chooserOpened, 2);
    choice.lnCancelmk = 0;
    // An amount of 1 fits no sale here, so finding it again shows that the totals were not worked
    // out anew.
    host.getkey6 = 1;
    touch("M");
    EXPECT_EQ(host.opitem_v.size(), 7);
    EXPECT_EQ(host.getkey6, 1);
}

TEST_P(ProcessTile, OrdinaryGoodsAreCountedUpWithTheirPartLinesOrAppended)
{
    mark('6', 377, "1");
    for (const char* countsUp : {"0", "1"}) {
        host.opitem_v.rows.clear();
        mark('6', 333, countsUp);
        touch("A");
        // This part line belongs to A through prodno, and gnote15 holds 2 for each A. When A is
        // counted up to 2, the part becomes 4. When A is appended instead, the part stays at 0.
        host.opitem_v.append().set(o::goodno, "P").set(o::prodno, "A").set(o::okind, "附").set(o::gnote15, "2");
        touch("A");
        EXPECT_EQ(lines({o::goodno, o::tradeqty}), QString(countsUp) == "1" ? "A 2 | P 4" : "A 1 | P 0 | A 1");
    }
    // The quantity entry follows ordinary goods and goods not found, never goods made to order.
    quantityEntries = 0;
    touch("nothing");
    touch("M");
    EXPECT_EQ(quantityEntries, 1);
}

TEST_P(ProcessTile, PricesByFiveLevelsAndTaxAtTheSalesRate)
{
    addGoods({{g::goodno, "F"}, {g::listprice, 200}, {g::notaxmk, 1}});
    addGoods({{g::goodno, "Z"}, {g::listprice, 300}, {g::zmark, 1}});
    addGoods({{g::goodno, "B"}, {g::listprice, 80}});
    host.fgetkey2 = "C2";
    mark('1', 328, "1");
    // Level "2" applies the discount rate, so A at 100 and 90 percent costs 90, while B has no
    // rate and stays at 80. The cost is A's scost of 35, not its cost of 40.
    const std::tuple<const char*, const char*, int> prices[] = {{"0", "A", 100}, {"1", "A", 100}, {"2", "A", 90},
                                                                {"2", "B", 80},  {"3", "A", 100}, {"4", "A", 100}};
    for (const auto& [rule, code, price] : prices) {
        host.opitem_v.rows.clear();
        mark('6', 352, rule);
        touch(code);
        EXPECT_EQ(lines({o::saleprice, o::cost}), QString("%1 %2").arg(price).arg(QString(code) == "A" ? 35 : 0))
            << rule << " " << code;
    }
    host.outp_v.set(sale::outp::taxrate, 10);
    mark('6', 352, "0");
    // A 100, F 200 and Z 300 make 600. At 10 percent the whole gives 60, but goods by goods just A
    // is taxed, which gives 10.
    const std::tuple<const char*, int, int> taxes[] = {{"0", 60, 660}, {"1", 10, 610}};
    for (const auto& [goodsByGoods, tax, total] : taxes) {
        host.opitem_v.rows.clear();
        mark('6', 351, goodsByGoods);
        for (const char* code : {"A", "F", "Z"})
            touch(code);
        EXPECT_EQ(host.getkey7, tax);
        EXPECT_EQ(host.stextbox3, total);
    }
    // The 400 is A and Z together, without the tax-free F, while taxamount0 holds Z's 300 alone.
    EXPECT_EQ(host.outp_v[sale::outp::taxamount], 400);
    EXPECT_EQ(host.outp_v[sale::outp::taxamount0], 300);
}

TEST_P(ProcessTile, OnTheServerCustomersAndGoodsComeFromThereAndAFailureUndoesTheTouch)
{
    // The options stay the host's own.
    const SaleTables server(true, {{"prbitem", "tilehost_prbitem"}, {"makei", "tilehost_makei"}});
    // The local listprice2 stays at 100, so a price of 70 proves that the server's row was read.
    db.execute("UPDATE st_goods SET listprice2 = 70 WHERE goodno = 'A'");
    host.fgetkey2 = "C2";
    mark('6', 352, "1");
    // The context is built by hand because this test needs its own table names.
    TileContext context{.db = db, .tables = server, .marks = marks, .decimals = decimals};
    context.clock = [this] { return now; };
    EXPECT_TRUE(touchTile(thobjpr(), host, context, "A"));
    EXPECT_TRUE(touchTile(thobjpr(), host, context, "M"));
    EXPECT_EQ(lines({o::goodno, o::saleprice}), "A 70 | M 650 |  0 |  0");
    const Decimal amount = host.getkey6;

    // The goods can still be found, but without the customer table the touch must fail and leave
    // all four lines and the amount alone.
    db.dropTable("st_ctm");
    EXPECT_FALSE(touchTile(thobjpr(), host, context, "A"));
    EXPECT_EQ(told.last(), "無法建立通道,請重新進入系統");
    EXPECT_EQ(host.opitem_v.size(), 4);
    EXPECT_EQ(host.getkey6, amount);
}

TEST_P(ProcessTile, TheTextDisplayShowsTheCurrentLine)
{
    mark('6', 64, "1");
    mark('6', 67, "1");
    host.outp_v.set(sale::outp::taxrate, 5);
    touch("A");
    // A leading form feed is followed by two 20-character rows without a separator: the price of
    // 100, and the total with 5 percent tax.
    EXPECT_EQ(devices.sent.takeLast().second, "\x0cPRICE:           100TOTAL:           105");
    mark('6', 67, "0");
    touch("A");
    // With the mark off another layout is sent, checked by length alone: the leading byte and 90
    // bytes of rows.
    EXPECT_EQ(devices.sent.takeLast().second.size(), 1 + 90);
}

TEST_P(ProcessTile, EnglishTextsAndTheKioskChooser)
{
    // This mark switches the texts to English, so the message, the tax kind "Plus_tax" and the
    // part mark "Attach" must be recognised in that language too.
    mark('0', 97, "!");
    mark('6', 333, "1");
    mark('7', 26, "1");
    // Starting from false, the flag can become true only if the chooser is opened and asked for
    // its kiosk form.
    bool kiosk = false;
    host.prbom1 = [&](Rows&, bool asKiosk) {
        kiosk = asKiosk;
        return OptionAnswer{};
    };
    host.getkey11 = "Plus_tax";
    host.outp_v.set(sale::outp::taxrate, 5);
    touch("nothing");
    EXPECT_EQ(told, QStringList{"The absence of such goods, please re-enter"});
    // A line marked "Attach" is a part line and never counted up.
    host.opitem_v.append().set(o::goodno, "A").set(o::okind, "Attach").set(o::tradeqty, 1);
    touch("A");
    EXPECT_EQ(lines({o::goodno, o::tradeqty}), "A 1 | A 1");
    // The attached line has no price, so the tax is 5 percent of the newly added A at 100.
    EXPECT_EQ(host.getkey7, 5);
    touch("M");
    EXPECT_TRUE(kiosk);
}

} // namespace
} // namespace kevra
