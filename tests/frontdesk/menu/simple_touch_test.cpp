/*
 * Checks what touching an item button does to an order, from the new lines and their numbers to
 * prices, totals and the active grid row. Each test saves menu rows, switches features on through
 * settings and queues the windows' answers in forms, then calls touch() and reads order, its boxes
 * and what forms recorded. Order, settings and answers persist within a test, so later
 * expectations include the lines and numbers of earlier touches.
 */
#include "frontdesk/menu/simple_touch.h"
#include "order_fixture.h"

namespace kevra {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SimpleTouch : public OrderTest {
protected:
    SimpleTouch()
    {
        db.save(Row(tsmenu::table, {{tsmenu::tsmno, "S"}, {tsmenu::tsmname, "午餐"}}));
        addItem(1, "雞腿飯", 100);
        // This date lies inside the pairing's 1 to 30 June range and is the very first day of one
        // promotional price below, so moving it changes several tests.
        order.header.set(outp::tradedate, QDate(2026, 6, 29)).set(outp::tradetime, "12:30:00");
    }

    Row addItem(int key, const QString& name, const Decimal& price,
                std::initializer_list<std::pair<Column, Value>> more = {})
    {
        Row item(tsmenui::table, {{tsmenui::tsmno, "S"},
                                  {tsmenui::pkno, key},
                                  {tsmenui::goodname, name},
                                  {tsmenui::saleprice, price},
                                  {tsmenui::goodno, QString("P%1").arg(key)}});
        // Extra columns go in before the save, so one helper can build plain, weighed, set-meal
        // and promotional items.
        for (const auto& [field, value] : more)
            item.setValue(field, value);
        return db.save(item);
    }
    bool touch(int key, const QString& name, bool picture = false)
    {
        return touchSimpleItem(station, order, {name, 0, "S", key, picture});
    }
    // The components are tied to item 2 by the same tsmno and pkno. Each has a price of 60, so a
    // test can tell a component charged at 0 from one that merely has no price.
    void addSetMeal()
    {
        addItem(2, "套餐", 180, {{tsmenui::goodtype, 2}});
        for (const QString part : {"主菜", "湯", "飲料"})
            db.save(Row(tststg_simple::table, {{tststg_simple::tsmno, "S"},
                                               {tststg_simple::pkno, 2},
                                               {tststg_simple::goodname, part},
                                               {tststg_simple::saleprice, 60}}));
    }
    // Item 1 is the touched item and item 3 the paired one. The caller's columns decide whether
    // the pairing gives an allowance (mdis) or a special price (promt2 with mprice). The helper
    // also turns pairing on and has the promotion window answer PR1.
    void addPairing(std::initializer_list<std::pair<Column, Value>> more)
    {
        addItem(3, "紅茶", 30);
        Row pairing(promo::table, {{promo::promono, "PR1"},
                                   {promo::pbdate, QDate(2026, 6, 1)},
                                   {promo::pedate, QDate(2026, 6, 30)},
                                   {promo::pbtime, "00:00:00"},
                                   {promo::petime, "23:59:59"},
                                   {promo::tsmno, "S"},
                                   {promo::pkno, 1},
                                   {promo::promtype, 2},
                                   {promo::mtsmno, "S"},
                                   {promo::mpkno, 3}});
        for (const auto& [field, value] : more)
            pairing.setValue(field, value);
        db.save(pairing);
        settings.simple.pairedPromotion = true;
        forms.promotion = "PR1";
    }
};
ON_BOTH_ENGINES(SimpleTouch);

TEST_P(SimpleTouch, ThePadSetsTheQuantityOfTheLineAndOfASetMealsComponents)
{
    settings.simple.quantityPad = true;
    addSetMeal();
    // One answer for each touch made with a picture, in order: 5, closed without an answer, and 0.
    // The last touch has no picture and takes none.
    forms.quantities = {Decimal(5), std::nullopt, Decimal(0)};
    ASSERT_TRUE(touch(2, "套餐", true));
    ASSERT_THAT(names(), ElementsAre("套餐", "-主菜", "-湯", "-飲料"));
    for (const Row& each : order.lines)
        EXPECT_EQ(each[opitem::tradeqty], 5);
    EXPECT_FALSE(touch(1, "雞腿飯", true)); // closed without an answer
    EXPECT_FALSE(touch(1, "雞腿飯", true)); // 0
    EXPECT_EQ(order.lines.size(), 4);
    // The two refused touches must not use up numbers either, so the counter still equals the four
    // lines written.
    EXPECT_EQ(order.header[outp::imaxno], 4);

    ASSERT_TRUE(touch(1, "雞腿飯")); // no picture, no pad
    EXPECT_EQ(order.lines.rows.back()[opitem::tradeqty], 1);
    EXPECT_EQ(forms.asked.count("qtyadd"), 3);
}

TEST_P(SimpleTouch, EachTouchMovesTheGridOneRowDown)
{
    ASSERT_TRUE(touch(1, "雞腿飯"));
    EXPECT_EQ(order.activeRow, 1);
    EXPECT_EQ(order.current, 0);
    ASSERT_TRUE(touch(1, "雞腿飯"));
    EXPECT_EQ(order.activeRow, 2);
    EXPECT_EQ(order.current, 1) << "the new line comes under the cursor";

    // From the row the clerk put the grid on, one down; a set meal's components still move it one row.
    order.activeRow = 1;
    addSetMeal();
    ASSERT_TRUE(touch(2, "套餐"));
    // Two single items plus a meal of four lines make 6, yet the row goes from 1 to 2 and not to
    // 5.
    EXPECT_EQ(order.lines.size(), 6);
    EXPECT_EQ(order.activeRow, 2);
    EXPECT_EQ(order.current, 1);

    // A touch that ends early, or a blank button, leaves the grid where it is.
    settings.simple.quantityPad = true;
    forms.quantities = {Decimal(0)};
    EXPECT_FALSE(touch(1, "雞腿飯", true));
    // A blank button counts as handled and returns true, unlike the quantity of 0 above, which
    // returns false.
    EXPECT_TRUE(touch(1, "  "));
    EXPECT_EQ(order.activeRow, 2);

    // Past the last line the row still counts; the cursor stays on the line the touch left it on.
    order.activeRow = 9;
    ASSERT_TRUE(touch(1, "雞腿飯"));
    // The order holds far fewer than ten lines, so row 10 has no line to point at and current
    // cannot simply be activeRow less one.
    EXPECT_EQ(order.activeRow, 10);
    EXPECT_EQ(order.current, 0);
}

TEST_P(SimpleTouch, ASetMealsComponentsShareItsBatchAtNoPrice)
{
    addSetMeal();
    // This line is numbered 3 with pkno 9, so the two sequences differ. The meal must then get
    // line_no 4 and pkno 10, which shows that each sequence continues from its own highest value.
    order.lines.append().set(opitem::line_no, 3).set(opitem::pkno, 9);
    order.header.set(outp::imaxno, 9);
    ASSERT_TRUE(touch(2, "套餐"));
    ASSERT_EQ(order.lines.size(), 5);
    const Row& main = line(1);
    EXPECT_EQ(main[opitem::saleprice], 180);
    EXPECT_EQ(main[opitem::line_no], 4);
    EXPECT_EQ(main[opitem::pkno], 10);
    EXPECT_EQ(main[opitem::mkdname], "午餐");
    // The components continue both sequences: at i = 2 line_no is 5 and pkno 11, at i = 4 they are
    // 7 and 13.
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(line(i)[opitem::okind], "附");
        EXPECT_EQ(line(i)[opitem::bpkno], main[opitem::bpkno]);
        EXPECT_EQ(line(i)[opitem::saleprice], 0);
        EXPECT_EQ(line(i)[opitem::listprice], 60);
        EXPECT_EQ(line(i)[opitem::line_no], i + 3);
        EXPECT_EQ(line(i)[opitem::pkno], i + 9);
    }
    EXPECT_EQ(order.boxes.quantity, 1); // components, discounts and the service charge are not counted
    EXPECT_EQ(order.boxes.amount, 180);
}

TEST_P(SimpleTouch, APromotionalPriceHoldsOnItsDatesWithTheFlavoursOnTop)
{
    settings.simple.flavourSets = true;
    // The price starts on the order's own date, so this also covers the first day counting as
    // inside the range.
    addItem(4, "拿鐵", 70,
            {{tsmenui::goodtype, 1},
             {tsmenui::probdate, QDate(2026, 6, 29)},
             {tsmenui::proedate, QDate(2026, 7, 5)},
             {tsmenui::proprice, 50}});
    addItem(5, "美式", 60, {{tsmenui::probdate, QDate(2026, 6, 1)}, {tsmenui::proprice, 40}});
    db.save(Row(tsfset::table, {{tsfset::tsmno, "S"}, {tsfset::pkno, 4}, {tsfset::fsetno, "F1"}}));
    forms.flavours = FlavourChoice{",A         ", "少糖", 10};
    ASSERT_TRUE(touch(4, "拿鐵"));
    EXPECT_EQ(line(0)[opitem::saleprice2], 50);
    // The promotional 50 plus the flavour's 10 gives 60, while saleprice2 keeps the 50 from before
    // the addition.
    EXPECT_EQ(line(0)[opitem::saleprice], 60);
    EXPECT_EQ(line(0)[opitem::rem], "少糖");
    EXPECT_EQ(line(0)[opitem::oaddpri], 10);
    ASSERT_TRUE(touch(5, "美式")); // no end date
    // A start date without an end date leaves the promotion out: the full 60 is charged, not 40.
    EXPECT_EQ(line(1)[opitem::saleprice], 60);
    EXPECT_THAT(forms.asked, ElementsAre("flavorform"));
}

TEST_P(SimpleTouch, AWeighedItemTakesTheScalesFirstReading)
{
    settings.simple.weighs = true;
    settings.simple.quantityPad = true;
    settings.simple.scaleAttempts = 3;
    addItem(6, "滷味", 200, {{tsmenui::weightmk, 1}});
    forms.quantities = {Decimal(3), Decimal(3)};
    forms.weight = Decimal::parse(u"1.25").value();
    ASSERT_TRUE(touch(6, "滷味", true));
    // The scale decides the line's quantity, 1.25, although the pad answered 3. The pad's figure
    // shows up only in lastQuantity.
    EXPECT_EQ(line(0)[opitem::tradeqty], forms.weight);
    EXPECT_EQ(order.boxes.lastQuantity, 3);

    forms.weight = 0;
    // Clearing the counter makes the next count cover the second touch alone: a scale that keeps
    // giving 0 is read scaleAttempts times, here 3, before the message appears.
    forms.weightReads = 0;
    ASSERT_TRUE(touch(6, "滷味", true));
    EXPECT_EQ(forms.weightReads, 3);
    EXPECT_THAT(forms.messages, ElementsAre("讀取重量為0,請重試!"));
    EXPECT_EQ(order.lines.size(), 1);
    // The failed weighing also blanks the last-item boxes, which would otherwise still show the
    // first touch's name and 3.
    EXPECT_EQ(order.boxes.lastName, "");
    EXPECT_EQ(order.boxes.lastQuantity, 0);
}

TEST_P(SimpleTouch, APairedAllowanceFollowsThePairedItemAsADiscountInEitherLanguage)
{
    addPairing({{promo::mdis, 20}});
    settings.simple.quantityPad = true;
    settings.simple.allowanceNamesAmount = true;
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        settings.common.english = english;
        // Only the lines are cleared between the two passes, not the header. The numbers below are
        // therefore compared with one another instead of with fixed values.
        order.lines.rows.clear();
        forms.quantities = {Decimal(2)};
        ASSERT_TRUE(touch(1, "雞腿飯", true));
        ASSERT_THAT(names(), ElementsAre("雞腿飯", "紅茶", "搭配促銷單品折讓(20元)"));
        const Row &main = line(0), &paired = line(1), &allowance = line(2);
        EXPECT_EQ(paired[opitem::saleprice], 30);
        EXPECT_NE(paired[opitem::bpkno], main[opitem::bpkno]);
        EXPECT_EQ(paired[opitem::line_no], main[opitem::line_no] + 1);
        EXPECT_EQ(allowance[opitem::saleprice], -20);
        // The allowance is priced per unit and takes the pad's quantity, so -20 times 2 gives the
        // discount of -40.
        EXPECT_EQ(allowance[opitem::tradeqty], 2);
        EXPECT_EQ(allowance[opitem::okind], "折");
        EXPECT_EQ(allowance[opitem::bpkno], paired[opitem::bpkno]);
        EXPECT_EQ(allowance[opitem::line_no], paired[opitem::line_no] + Decimal::parse(u"0.1").value());
        EXPECT_EQ(allowance[opitem::pkno], paired[opitem::pkno] + 1);
        EXPECT_EQ(order.boxes.discount, -40);
        // 2 x 100 for the main item plus 2 x 30 for the paired one, less 40, is 220.
        EXPECT_EQ(order.boxes.amount, 220);
        EXPECT_EQ(order.boxes.quantity, 4); // the allowance is no quantity
    }
}

TEST_P(SimpleTouch, ASpecialPriceIsOneLineAndAPromotionForAnotherServiceIsNotOffered)
{
    addPairing({{promo::promt2, 1}, {promo::mprice, 15}, {promo::forhere, 1}});
    // The promotion is marked forhere only, so on a 外帶 order the window is not even opened and the
    // touch adds just its own item.
    order.header.set(outp::sendtype, "外帶");
    ASSERT_TRUE(touch(1, "雞腿飯"));
    EXPECT_THAT(forms.asked, IsEmpty());
    EXPECT_EQ(order.lines.size(), 1);

    order.header.set(outp::sendtype, "內用");
    ASSERT_TRUE(touch(1, "雞腿飯"));
    EXPECT_EQ(forms.promotionCandidates, 1);
    ASSERT_THAT(names(), ElementsAre("雞腿飯", "雞腿飯", "紅茶"));
    // The special price replaces the item's own 30 on the paired line itself, so no allowance line
    // follows.
    EXPECT_EQ(line(2)[opitem::saleprice], 15);

    forms.promotion = "NONE";
    ASSERT_TRUE(touch(1, "雞腿飯"));
    // With NONE chosen the touched item is still added, without its partner: 3 lines become 4.
    EXPECT_EQ(order.lines.size(), 4);
}

TEST_P(SimpleTouch, OnTheServerTheCustomerPaysHisRateOrTheMemberPrice)
{
    station.data.remote = true;
    // Everything is switched on, and item 7 is weighed and has a flavour set, so that the empty
    // forms.asked at the end shows the remote station skipping these steps.
    settings.simple.flavourSets = settings.simple.weighs = settings.simple.pairedPromotion = true;
    addItem(7, "排骨飯", 100, {{tsmenui::mebprice, 85}, {tsmenui::weightmk, 1}, {tsmenui::goodtype, 1}});
    db.save(Row(tsfset::table, {{tsfset::tsmno, "S"}, {tsfset::pkno, 7}}));
    db.save(Row(ctm::table, {{ctm::ctmno, "C1"}, {ctm::discrate, 90}}));
    order.header.set(outp::ctmno, "C1");
    // For an item at 100, mark 0 keeps the price, 1 applies the customer's rate of 90 percent and
    // 2 takes the member price of 85. The last case repeats mark 1 with a program code for which
    // the rate is not applied.
    const struct {
        QChar mark;
        QString program;
        int price;
    } cases[] = {{'0', "", 100}, {'1', "", 90}, {'2', "", 85}, {'1', "VOLMARV070", 100}};
    for (const auto& each : cases) {
        settings.simple.serverPrice = each.mark;
        settings.simple.programCode = each.program;
        ASSERT_TRUE(touch(7, "排骨飯"));
        EXPECT_EQ(order.lines.rows.back()[opitem::saleprice], each.price);
    }
    EXPECT_THAT(forms.asked, IsEmpty()); // no flavours, weight or pairing there
    EXPECT_EQ(forms.weightReads, 0);
}

TEST_P(SimpleTouch, AReadThatFailsLeavesTheOrderAsItWas)
{
    ASSERT_TRUE(touch(1, "雞腿飯"));
    // The component table goes, but the menu table stays, so the item can still be saved and the
    // touch fails only when it comes to read the meal's components.
    db.dropTable("tststg_simple");
    addItem(8, "套餐B", 150, {{tsmenui::goodtype, 2}});
    EXPECT_FALSE(touch(8, "套餐B"));
    EXPECT_THAT(forms.messages, ElementsAre("無法建立通道,請重新進入系統"));
    EXPECT_EQ(order.lines.size(), 1);
    // The counter matters as much as the lines: had it moved, the next item would leave a gap in
    // the numbering.
    EXPECT_EQ(order.header[outp::imaxno], 1);
}

TEST_P(SimpleTouch, TheSecondScreenGetsEveryNewLineAndTheSummary)
{
    Database& screen = secondScreen();
    // The summary row exists beforehand with a count of 0, so the checks below show it being
    // updated by the touch.
    screen.save(Row(scr2_data::table, {{scr2_data::itemcount, 0}}));
    settings.simple.secondScreen = true;
    addSetMeal();
    ASSERT_TRUE(touch(2, "套餐"));
    EXPECT_EQ(screen.count(from(scr2_datai::table)), 4);
    const Row summary = *screen.first(from(scr2_data::table));
    // The summary shows the last line written, a component, while itemcount leaves components out
    // and stays 1.
    EXPECT_EQ(summary[scr2_data::scr_line1], "-飲料");
    EXPECT_EQ(summary[scr2_data::itemcount], 1);
    EXPECT_EQ(summary[scr2_data::tamount], 189);
}

} // namespace
} // namespace kevra
