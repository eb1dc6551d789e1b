/*
 * Exercises what a touch on a menu goods button does, from the checks that refuse it, through the
 * size and set meal forms and the promotions, to the lines, keys and totals of the order. Tests
 * store menu goods and promotion rows, switch on the settings they need, script the forms and then
 * call touch(), which tells whether the goods was added. Order, forms, settings and clock belong
 * to the fixture and carry over between touches, so line indexes and expected keys count the
 * earlier ones.
 */
#include "frontdesk/menu/choice_texts.h"
#include "frontdesk/menu/goods_touch.h"
#include "order_fixture.h"

namespace kevra {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GoodsTouch : public OrderTest {
protected:
    // G1 holds the price of 120 and the cost of 40, while the menu row sets neither, so a test can
    // see which of the two a figure came from.
    GoodsTouch()
    {
        db.save(Row(goods::table, {{goods::goodno, "G1"}, {goods::listprice, 120}, {goods::cost, 40}}));
        addGoods(1, "牛肉麵", "G1");
    }

    // The row is only queued, so a test can chain further columns onto the reference. That
    // reference ends with the next addGoods or store, which may move or clear the rows.
    Row& addGoods(int key, const QString& name, const QString& goodno = {})
    {
        m_rows.push_back(Row(tsmmg::table, {{tsmmg::tsmno, "M"},
                                            {tsmmg::kpkno, 1},
                                            {tsmmg::pkno, key},
                                            {tsmmg::goodno, goodno},
                                            {tsmmg::goodname2, name}}));
        return m_rows.back();
    }
    void store()
    {
        db.insert({m_rows.begin(), m_rows.end()});
        m_rows.clear();
    }
    // Queued goods are stored first, so rows added between touches are in place. With nothing
    // queued the database is not written here, which a test relies on once it has dropped tsmmg. A
    // price of 0 leaves key 1 at its goods' 120.
    bool touch(int key, const QString& name, const Decimal& price = 0)
    {
        if (!m_rows.empty())
            store();
        return touchGoods(station, order, {key == 1 ? "G1" : "", name, price, "M", 1, key});
    }
    /// A set meal of goods 2: one group of three items.
    void addSetMeal(int setGroups = 1)
    {
        // pakqty is set apart from the group row saved below, so 0 gives a set meal that has a
        // group stored but counts none.
        addGoods(2, "套餐A").set(tsmmg::pakmark, 1).set(tsmmg::pakqty, setGroups);
        db.save(Row(tsmmgp::table, {{tsmmgp::tsmno, "M"},
                                    {tsmmgp::kpkno, 1},
                                    {tsmmgp::gpkno, 2},
                                    {tsmmgp::gtstno, "SET"},
                                    {tsmmgp::pkname, "飲料"}}));
        for (const auto& [key, name] : {std::pair{1, "紅茶"}, {2, "綠茶"}, {3, "湯"}})
            db.save(Row(tststgi::table, {{tststgi::gtstno, "SET"},
                                         {tststgi::pkno, key},
                                         {tststgi::line_no, key},
                                         {tststgi::pkgoodname, name},
                                         {tststgi::goodno, QString("S%1").arg(key)}}));
    }
    // This form writes only the keys; it leaves names and supplement as they were.
    void chooseSetItems(const QString& keys)
    {
        forms.setMeal = [keys](const ChoiceRequest&, ChoiceTexts& texts) { texts.setKeys = keys; };
    }
    // promdis 80 prices the goods at 80 per cent. Weekday and holiday rules are columns picked by
    // number, day1, day2 and so on; with none given the promotion still applies, as the Sunday
    // case further down shows.
    void addTimedPromotion(int goods, const QTime& begin, const QTime& end, std::initializer_list<int> days = {})
    {
        Row row(promotion1::table, {{promotion1::tsmno, "M"},
                                    {promotion1::gpkno, goods},
                                    {promotion1::begdate, QDate(2026, 1, 1)},
                                    {promotion1::enddate, QDate(2026, 12, 31)},
                                    {promotion1::beghour, begin.hour()},
                                    {promotion1::begmin, begin.minute()},
                                    {promotion1::endhour, end.hour()},
                                    {promotion1::endmin, end.minute()},
                                    {promotion1::promdis, 80}});
        for (const int day : days)
            row.setValue(*promotion1::table.column("day" + std::to_string(day)), 1);
        db.save(row);
    }

    std::vector<Row> m_rows;
};
ON_BOTH_ENGINES(GoodsTouch);

TEST_P(GoodsTouch, APlainGoodsIsOneLineOfTheGoodsPriceWithItsKeysAndTheTotals)
{
    // The header holds the last keys used, 7 for lines and 3 for batches, so the first line takes
    // 8 and 4.
    order.header.set(outp::imaxno, 7).set(outp::bmaxno, 3);
    ASSERT_TRUE(touch(1, "牛肉麵"));
    ASSERT_EQ(order.lines.size(), 1);
    EXPECT_EQ(line(0)[opitem::goodname2], "牛肉麵");
    EXPECT_EQ(line(0)[opitem::saleprice], 120);
    EXPECT_EQ(line(0)[opitem::saleprice2], 120);
    EXPECT_EQ(line(0)[opitem::cost], 0); // the menu goods' own cost
    EXPECT_EQ(line(0)[opitem::pkno], 8);
    EXPECT_EQ(line(0)[opitem::bpkno], 4);
    EXPECT_EQ(line(0)[opitem::line_no], 1);
    EXPECT_EQ(line(0)[opitem::okind], "");

    ASSERT_TRUE(touch(1, "牛肉麵", 150)); // a button price replaces the list price
    EXPECT_EQ(line(1)[opitem::saleprice], 150);
    EXPECT_EQ(line(1)[opitem::line_no], 2);
    EXPECT_EQ(order.boxes.lineCount, 2);
    EXPECT_EQ(order.boxes.quantity, 2);
    EXPECT_EQ(order.boxes.amount, 270);
    EXPECT_EQ(order.boxes.total, 284); // 5 per cent on a triplicate invoice, 13.5 rounded
    EXPECT_EQ(order.boxes.lastName, "牛肉麵");

    order.taxKind = "二聯";
    // With this tax kind the box is added unchanged: 120 + 150 + 120 = 390, and 3 more is 393.
    order.taxBox = 3;
    ASSERT_TRUE(touch(1, "牛肉麵"));
    EXPECT_EQ(order.boxes.total, 393); // the tax box as it stands
}

TEST_P(GoodsTouch, ABlankOrStoppedGoodsAddsNothing)
{
    addGoods(4, "停售").set(tsmmg::stopmark, 1);
    EXPECT_FALSE(touch(1, "  "));
    EXPECT_FALSE(touch(4, "停售"));
    EXPECT_THAT(forms.messages, ElementsAre("此商品已停售"));
    EXPECT_TRUE(order.lines.empty());
    // Both refusals leave the line key undrawn. The blank name is turned away without a message,
    // so the one above comes from the stopped goods.
    EXPECT_EQ(order.header[outp::imaxno], 0);
}

TEST_P(GoodsTouch, AGoodsWithSizesAddsItsLineOnlyWhenTheFormIsConfirmed)
{
    addGoods(3, "咖啡").set(tsmmg::sizeqty, 2).set(tsmmg::listprice, 60);
    EXPECT_FALSE(touch(3, "咖啡")); // cancelled
    EXPECT_TRUE(order.lines.empty());
    EXPECT_EQ(order.header[outp::imaxno], 0);

    forms.sizeAndTaste = [](const ChoiceRequest&, ChoiceTexts&) { return true; };
    ASSERT_TRUE(touch(3, "咖啡")); // confirmed with nothing chosen: a plain line
    // The price comes from the size chosen, so with none it is 0 and not the 60 of the menu goods.
    EXPECT_EQ(line(0)[opitem::saleprice], 0);

    forms.sizeAndTaste = [](const ChoiceRequest& request, ChoiceTexts& texts) {
        EXPECT_EQ(request.goods.goods, 3);
        texts = {.sizeKey = "         2",
                 .sizeName = "大杯",
                 .sizePrice = 80,
                 .tasteKeys = ",TASTE                        1",
                 .tasteNames = "少冰",
                 .tasteSupplement = 5};
        return true;
    };
    ASSERT_TRUE(touch(3, "咖啡"));
    EXPECT_EQ(line(1)[opitem::saleprice2], 80);
    // 80 for the size plus 5 for the taste; saleprice2 keeps the price before the supplement.
    EXPECT_EQ(line(1)[opitem::saleprice], 85);
    EXPECT_EQ(line(1)[opitem::oaddpri], 5);
    EXPECT_EQ(line(1)[opitem::smemo], "         2");
    EXPECT_EQ(line(1)[opitem::rem], "大杯/少冰");
}

TEST_P(GoodsTouch, ASetMealBringsItsChosenItemsAsComponentsOfItsBatch)
{
    addSetMeal();
    EXPECT_FALSE(touch(2, "套餐A")); // nothing chosen
    EXPECT_THAT(forms.asked, ElementsAre("tsbomadd2"));

    // Item 3 is named before item 1, yet the components follow the items' own line numbers.
    chooseSetItems(',' + choiceKey("SET", 3) + "    0" + ',' + choiceKey("SET", 1) + "    2");
    // The first form is copied into the capture before forms.setMeal is replaced, so the new one
    // can call it and then add the supplement and names.
    forms.setMeal = [set = forms.setMeal](const ChoiceRequest& request, ChoiceTexts& texts) {
        set(request, texts);
        texts.setSupplement = 15;
        texts.setNames = "紅茶,湯";
    };
    ASSERT_TRUE(touch(2, "套餐A"));
    ASSERT_THAT(names(), ElementsAre("套餐A", "-紅茶", "-湯"));
    // The meal has no price of its own, so the supplement of 15 is all it costs, and the
    // components stay at 0.
    EXPECT_EQ(line(0)[opitem::saleprice], 15);
    EXPECT_EQ(line(0)[opitem::paddpri], 15);
    EXPECT_EQ(line(1)[opitem::tradeqty], 2);
    EXPECT_EQ(line(2)[opitem::tradeqty], 1); // chosen with 0
    for (int i : {1, 2}) {
        EXPECT_EQ(line(i)[opitem::okind], "附");
        EXPECT_EQ(line(i)[opitem::bpkno], line(0)[opitem::bpkno]);
        EXPECT_EQ(line(i)[opitem::saleprice], 0);
        EXPECT_EQ(line(i)[opitem::line_no], i + 1);
        // The touch with nothing chosen used up no key: the meal takes 1 and the components 2 and
        // 3.
        EXPECT_EQ(line(i)[opitem::pkno], i + 1);
    }
    EXPECT_EQ(line(1)[opitem::pmemo], choiceKey("SET", 1));
    EXPECT_EQ(order.boxes.quantity, 1); // components are not counted
}

TEST_P(GoodsTouch, ASetMealWithoutGroupsIsNeverAdded)
{
    addSetMeal(0);
    // The form would answer with a usable key, so the refusal comes from the group count, before
    // the form is opened.
    chooseSetItems(',' + choiceKey("SET", 1) + "    1");
    EXPECT_FALSE(touch(2, "套餐A"));
    EXPECT_THAT(forms.asked, IsEmpty());
    EXPECT_TRUE(order.lines.empty());
}

TEST_P(GoodsTouch, TheCustomerDiscountGoesWhenAPromotionPricesTheLine)
{
    settings.full.customerDiscount = true;
    db.save(Row(ctm::table, {{ctm::ctmno, "C1"}, {ctm::discrate, 90}}));
    order.header.set(outp::ctmno, "C1");
    ASSERT_TRUE(touch(1, "牛肉麵"));
    // 90 per cent of 120; saleprice2 keeps the undiscounted price.
    EXPECT_EQ(line(0)[opitem::saleprice], 108);
    EXPECT_EQ(line(0)[opitem::saleprice2], 120);

    settings.full.timedPromotion = true;
    addTimedPromotion(1, {11, 0}, {14, 0});
    ASSERT_TRUE(touch(1, "牛肉麵"));
    // 80 per cent of 120. Were the customer's 90 per cent applied as well, the line would come to
    // 86.4.
    EXPECT_EQ(line(1)[opitem::saleprice2], 96);
    EXPECT_EQ(line(1)[opitem::saleprice], 96);
    EXPECT_EQ(line(1)[opitem::okind], "促");
}

TEST_P(GoodsTouch, ATimeWindowHoldsToItsLastMinuteAndNeverPastMidnight)
{
    settings.full.timedPromotion = true;
    addTimedPromotion(1, {11, 0}, {14, 0});
    addGoods(5, "宵夜", "G1");
    addTimedPromotion(5, {22, 0}, {2, 0});
    // The end minute belongs to the window whole, so 14:00:59 is in and 14:01 is out. A window
    // from 22:00 to 02:00 ends before it starts and matches neither 23:00 nor 01:00. Outside the
    // window the goods is still sold, as a plain line.
    const struct {
        QTime at;
        int goods;
        bool promoted;
    } cases[] = {{{11, 0}, 1, true},   {{14, 0, 59}, 1, true}, {{14, 1}, 1, false},
                 {{10, 59}, 1, false}, {{23, 0}, 5, false},    {{1, 0}, 5, false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.at.toString().toStdString());
        now.setTime(each.at);
        ASSERT_TRUE(touch(each.goods, each.goods == 1 ? "牛肉麵" : "宵夜"));
        EXPECT_EQ(order.lines.rows.back()[opitem::okind], each.promoted ? "促" : "");
    }
}

TEST_P(GoodsTouch, ATimedSaleRefusesOutsideItsWindowAndLeavesNoLineOnEitherScreen)
{
    Database& screen = secondScreen();
    screen.save(Row(scr2_data::table, {{scr2_data::itemcount, 0}}));
    settings.full.display = MenuDisplay::SecondScreen;
    settings.full.secondScreenLines = true;
    settings.full.timedSale = true;
    db.save(Row(promotion3::table, {{promotion3::tsmno, "M"},
                                    {promotion3::gpkno, 1},
                                    {promotion3::begdate, QDate(2026, 1, 1)},
                                    {promotion3::enddate, QDate(2026, 12, 31)},
                                    {promotion3::beghour, 17},
                                    {promotion3::endhour, 20}}));
    // The fixture's clock stands outside 17 to 20. The goods is then refused, whereas outside a
    // timed promotion's hours it sells at its plain price.
    EXPECT_FALSE(touch(1, "牛肉麵"));
    EXPECT_THAT(forms.messages, ElementsAre("此商品為限時銷售"));
    EXPECT_TRUE(order.lines.empty());
    EXPECT_EQ(order.header[outp::imaxno], 1); // the keys stay used
    EXPECT_EQ(screen.count(from(scr2_datai::table)), 0);

    now.setTime({18, 0});
    ASSERT_TRUE(touch(1, "牛肉麵"));
    // The refused touch used key 1, which leaves 2 for this line.
    EXPECT_EQ(screen.count(from(scr2_datai::table).where(scr2_datai::pkno == 2)), 1);
    const Row summary = *screen.first(from(scr2_data::table));
    EXPECT_EQ(summary[scr2_data::scr_line1], "牛肉麵");
    EXPECT_EQ(summary[scr2_data::scr_line2], "1 X 120=120");
    EXPECT_EQ(summary[scr2_data::itemcount], 1);
    // 120 plus 5 per cent tax.
    EXPECT_EQ(summary[scr2_data::tamount], 126);
}

TEST_P(GoodsTouch, ATimedPromotionFollowsTheWeekdaysAndHolidays)
{
    settings.full.timedPromotion = true;
    db.save(Row(holitem::table, {{holitem::holdate, QDate(2026, 6, 29)}})); // a Monday
    // Day 1 is Monday, and 2 does not cover it. With 8 the holiday Monday loses the promotion and
    // sells as a plain line; with 9 the holiday qualifies though Monday is not listed; with 10 in
    // its place the touch is refused. Monday alone still holds on a holiday, and no days at all
    // lets the Sunday in.
    const struct {
        std::initializer_list<int> days;
        QDate on;
        const char* kind; // of the line; none when refused
    } cases[] = {
        {{1, 8}, {2026, 6, 29}, ""},       {{1, 8}, {2026, 7, 6}, "促"}, {{2, 9}, {2026, 6, 29}, "促"},
        {{2, 10}, {2026, 6, 29}, nullptr}, {{1}, {2026, 6, 29}, "促"},   {{}, {2026, 6, 28}, "促"},
    };
    int goods = 10;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.on.toString(Qt::ISODate).toStdString());
        now.setDate(each.on);
        // A new goods number for each case keeps the promotions of earlier cases from matching.
        addGoods(++goods, "麵", "G1");
        addTimedPromotion(goods, {11, 0}, {14, 0}, each.days);
        forms.messages.clear();
        const int before = order.lines.size();
        EXPECT_EQ(touch(goods, "麵"), each.kind != nullptr);
        if (each.kind) {
            EXPECT_EQ(order.lines.rows.back()[opitem::okind], each.kind);
        } else {
            EXPECT_EQ(order.lines.size(), before);
            EXPECT_THAT(forms.messages, ElementsAre("此商品為限時促銷"));
        }
    }
}

TEST_P(GoodsTouch, AnAmountThresholdCountsTheOtherLinesOnly)
{
    settings.full.amountThreshold = true;
    addGoods(6, "甜點").set(tsmmg::listprice, 0);
    db.save(Row(promotion4::table, {{promotion4::tsmno, "M"},
                                    {promotion4::gpkno, 6},
                                    {promotion4::dstype, 2},
                                    {promotion4::setamo, 300},
                                    {promotion4::begdate, QDate(2026, 1, 1)},
                                    {promotion4::enddate, QDate(2026, 12, 31)},
                                    {promotion4::endhour, 23},
                                    {promotion4::endmin, 59},
                                    {promotion4::promprice, 10}}));
    ASSERT_TRUE(touch(6, "甜點", 50));
    EXPECT_EQ(line(0)[opitem::saleprice], 50); // an empty order never reaches it
    ASSERT_TRUE(touch(1, "牛肉麵", 130));
    ASSERT_TRUE(touch(1, "牛肉麵", 120));
    ASSERT_TRUE(touch(6, "甜點", 50)); // 50 + 130 + 120
    // The other lines come to exactly 300, which is enough to reach setamo. The touched line's own
    // 50 is left out, and promprice replaces the button price.
    EXPECT_EQ(line(3)[opitem::saleprice], 10);
    EXPECT_EQ(line(3)[opitem::okind], "促");
}

TEST_P(GoodsTouch, AQuantityAddOnOffersWhatTheQualifyingLinesHoldAndNumbersEveryLineOfTheTouch)
{
    settings.full.quantityAddOn = true;
    addSetMeal();
    addGoods(7, "小菜", "G1").set(tsmmg::listprice, 40);
    db.save(Row(promotion2::table, {{promotion2::tsmno, "M"},
                                    {promotion2::gpkno, 2},
                                    {promotion2::begdate, QDate(2026, 1, 1)},
                                    {promotion2::enddate, QDate(2026, 12, 31)},
                                    {promotion2::endhour, 23},
                                    {promotion2::tsmno2, "M"},
                                    {promotion2::gpkno2, 7},
                                    {promotion2::tradeqty, 2},
                                    {promotion2::tradeqty2, 1},
                                    {promotion2::promdis, 50}}));
    chooseSetItems(',' + choiceKey("SET", 1) + "    1" + ',' + choiceKey("SET", 2) + "    1");
    // Five lines stand before the touch, so its own must be numbered from 6. Only the first of
    // them is given goods 2, with a quantity of 3.
    for (int i = 0; i < 5; ++i)
        order.lines.append().set(opitem::line_no, i + 1).set(opitem::goodname2, "其他");
    order.lines.rows[0].set(opitem::tsmno, "M").set(opitem::tsgno, 2).set(opitem::tradeqty, 3);

    forms.addOn = {true, 1};
    ASSERT_TRUE(touch(2, "套餐A"));
    ASSERT_EQ(forms.offers.size(), 1u);
    // 3 on the first line plus the 1 just touched.
    EXPECT_EQ(forms.offers[0].qualifying, 4);
    EXPECT_EQ(forms.offers[0].most, 2); // whole part of 4 ÷ 2, times 1
    EXPECT_EQ(forms.offers[0].goodname, "小菜");
    EXPECT_EQ(forms.offers[0].touchedName, "套餐A");
    // The add-on goes in right behind the meal's line and ahead of its components, so the
    // components' numbers have to make room for it.
    ASSERT_THAT(names(), ElementsAre("其他", "其他", "其他", "其他", "其他", "套餐A", "小菜", "-紅茶", "-綠茶"));
    for (int i = 5; i < 9; ++i)
        EXPECT_EQ(line(i)[opitem::line_no], i + 1);
    const Row& addOn = line(6);
    EXPECT_EQ(addOn[opitem::okind], "促");
    // 50 per cent of the menu price of 40.
    EXPECT_EQ(addOn[opitem::saleprice], 20);
    EXPECT_EQ(addOn[opitem::cost], 40); // of its goods
    // The add-on is a batch of its own, not a component of the meal.
    EXPECT_NE(addOn[opitem::bpkno], line(5)[opitem::bpkno]);
    EXPECT_EQ(line(0)[opitem::gnote15], "Y");
    EXPECT_EQ(line(5)[opitem::gnote15], "Y");

    ASSERT_TRUE(touch(2, "套餐A")); // the qualified lines count no more
    // Only the new meal's quantity of 1 is left to count, and 1 ÷ 2 has no whole part, so no
    // second offer is made.
    EXPECT_EQ(forms.offers.size(), 1u);
}

TEST_P(GoodsTouch, ACombinationAddsTheOffersTaken)
{
    settings.full.combination = true;
    addGoods(8, "可樂", "G1").set(tsmmg::listprice, 30);
    addGoods(9, "薯條", "G1").set(tsmmg::listprice, 50);
    // Both offers share promno P1 and differ in line_no; each gives 2 pieces at half price.
    for (const auto& [lineNo, offered] : {std::pair{1, 8}, {2, 9}})
        db.save(Row(promotion5::table, {{promotion5::tsmno, "M"},
                                        {promotion5::gpkno, 1},
                                        {promotion5::promno, "P1"},
                                        {promotion5::line_no, lineNo},
                                        {promotion5::begdate, QDate(2026, 1, 1)},
                                        {promotion5::enddate, QDate(2026, 12, 31)},
                                        {promotion5::endhour, 23},
                                        {promotion5::tsmno2, "M"},
                                        {promotion5::gpkno2, offered},
                                        {promotion5::tradeqty, 1},
                                        {promotion5::tradeqty2, 2},
                                        {promotion5::promdis, 50}}));
    // The offers arrive by reference and the form answers by setting taken. The name and price
    // checked here were not saved with the promotion but are filled in during the touch, 25 being
    // half of 50. ASSERT_EQ needs a lambda that returns void, as it leaves the function on
    // failure.
    forms.combination = [](std::vector<CombinationOffer>& offers) {
        ASSERT_EQ(offers.size(), 2u);
        EXPECT_EQ(offers[1].offer[promotion5::goodname2], "薯條");
        EXPECT_EQ(offers[1].offer[promotion5::promprice], 25);
        EXPECT_EQ(offers[1].quantity, 2);
        offers[1].taken = true;
    };
    ASSERT_TRUE(touch(1, "牛肉麵"));
    ASSERT_THAT(names(), ElementsAre("牛肉麵", "薯條"));
    EXPECT_EQ(line(1)[opitem::tradeqty], 2);
    EXPECT_EQ(line(1)[opitem::saleprice], 25);
    EXPECT_EQ(line(1)[opitem::tsgno], 9);
    EXPECT_EQ(line(0)[opitem::gnote15], "Y");
}

TEST_P(GoodsTouch, AReadThatFailsMidTouchPutsTheOrderBack)
{
    settings.full.quantityAddOn = true;
    ASSERT_TRUE(touch(1, "牛肉麵"));
    const MenuOrder before = order;
    // The add-on setting makes the touch read promotion2, so without the table it fails partway.
    db.dropTable("promotion2");
    EXPECT_FALSE(touch(1, "牛肉麵"));
    EXPECT_THAT(forms.messages, ElementsAre("無法建立通道,請重新進入系統"));
    EXPECT_EQ(order.lines.size(), 1);
    // Unlike a refused timed sale, a failed read also gives back the keys.
    EXPECT_EQ(order.header[outp::imaxno], before.header[outp::imaxno]);
    EXPECT_EQ(order.header[outp::bmaxno], before.header[outp::bmaxno]);
    EXPECT_EQ(order.boxes.amount, before.boxes.amount);

    // Without tsmmg the menu goods cannot be read, and this failure has a message of its own.
    db.dropTable("tsmmg");
    EXPECT_FALSE(touch(1, "牛肉麵"));
    EXPECT_EQ(forms.messages.back(), "通道無法建立,請重新進入系統");
}

TEST_P(GoodsTouch, TheQuantityKeyboardOpensOnTheTouchedLine)
{
    addGoods(3, "飯").set(tsmmg::kbmark, 1);
    ASSERT_TRUE(touch(1, "牛肉麵"));
    ASSERT_TRUE(touch(3, "飯"));
    EXPECT_THAT(forms.keyboardLines, ElementsAre(1));
    EXPECT_EQ(order.current, 1);
    settings.common.mobile = true;
    // With mobile set the line is added but the keyboard stays shut, so the list still holds the
    // one earlier opening.
    ASSERT_TRUE(touch(3, "飯"));
    EXPECT_THAT(forms.keyboardLines, ElementsAre(1));
}

TEST(GoodsButtonText, ShowsTheCurrencyAndThePrice)
{
    // A zero price shows no text at all, and decimals.price fixes the places, so 12 with 2 of them
    // reads 12.00.
    MenuCommon common;
    EXPECT_EQ(goodsPriceText({.price = 120}, common), "NT$120");
    EXPECT_EQ(goodsPriceText({.price = 0}, common), "");
    common.currencyPrefix = "HK";
    common.decimals.price = 2;
    EXPECT_EQ(goodsPriceText({.price = 12}, common), "HK$12.00");
}

} // namespace
} // namespace kevra
