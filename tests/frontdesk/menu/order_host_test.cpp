/*
 * Runs whole orders through the buttons of the test host, from the touch to the order's lines,
 * boxes and header. SetUp stores one full menu and one simple menu and scripts the choice forms to
 * touch real sizes, tastes and set items. openOrdering then ties the panels' touches to the order
 * functions, so a press on a caption passes the touched slot's row to them. The expected amounts
 * follow from the stored prices, the promotion and the tax rate.
 */
#include "frontdesk/menu/choice_texts.h"
#include "frontdesk/menu/goods_touch.h"
#include "frontdesk/menu/simple_touch.h"
#include "frontdesk/menu/taste_toggle.h"
#include "order_fixture.h"

namespace kevra {
namespace {

using testing::ElementsAre;

/// An order keyed on the test host as a waiter would: a menu, a kind, goods with their choices, a promotion; and
/// on the simple menu an item and a taste.
class OrderInHost : public MenuHostTest {
protected:
    void SetUp() override
    {
        db.save(Row(goods::table, {{goods::goodno, "G1"}, {goods::listprice, 120}}));
        db.save(Row(tsmenu::table, {{tsmenu::tsmno, "A"}, {tsmenu::tsmname, "午餐"}}));
        db.save(Row(tsmmk::table, {{tsmmk::tsmno, "A"}, {tsmmk::pkno, 1}, {tsmmk::mkdname, "麵飯"}}));
        // Builds a goods row of menu A, kind 1, whose key is also its place in the panel; more
        // adds the columns in which the goods differ.
        const auto goodsRow = [](int key, const QString& name, std::initializer_list<std::pair<Column, Value>> more) {
            Row row(tsmmg::table, {{tsmmg::tsmno, "A"},
                                   {tsmmg::kpkno, 1},
                                   {tsmmg::pkno, key},
                                   {tsmmg::line_no, key},
                                   {tsmmg::goodname2, name}});
            for (const auto& [field, value] : more)
                row.setValue(field, value);
            return row;
        };
        // The first goods has no price here and gets 120 from G1. The second asks for a size and a
        // taste, the third for the items of a set meal.
        db.insert({goodsRow(1, "牛肉麵", {{tsmmg::goodno, "G1"}}),
                   goodsRow(2, "咖啡", {{tsmmg::listprice, 60}, {tsmmg::sizeqty, 1}, {tsmmg::tstqty, 1}}),
                   goodsRow(3, "商業套餐", {{tsmmg::listprice, 150}, {tsmmg::pakmark, 1}, {tsmmg::pakqty, 1}})});
        // The chosen size's 75 takes the place of the coffee's own 60.
        db.save(Row(tsmmgs::table, {{tsmmgs::tsmno, "A"},
                                    {tsmmgs::kpkno, 1},
                                    {tsmmgs::gpkno, 2},
                                    {tsmmgs::pkno, 1},
                                    {tsmmgs::sizename, "大杯"},
                                    {tsmmgs::listprice, 75}}));
        db.save(Row(tsmmgt::table,
                    {{tsmmgt::tsmno, "A"}, {tsmmgt::kpkno, 1}, {tsmmgt::gpkno, 2}, {tsmmgt::gtstno, "TOP"}}));
        db.save(Row(tststm::table,
                    {{tststm::gtstno, "TOP"}, {tststm::pkno, 1}, {tststm::tstname, "奶泡"}, {tststm::addprice, 10}}));
        db.save(Row(tsmmgp::table,
                    {{tsmmgp::tsmno, "A"}, {tsmmgp::kpkno, 1}, {tsmmgp::gpkno, 3}, {tsmmgp::gtstno, "SET"}}));
        for (const auto& [key, name, price] : {std::tuple{1, "湯", 0}, {2, "甜點", 20}})
            db.save(Row(tststgi::table, {{tststgi::gtstno, "SET"},
                                         {tststgi::pkno, key},
                                         {tststgi::line_no, key},
                                         {tststgi::pkgoodname, name},
                                         {tststgi::addprice, price}}));
        // Applies to goods 1 between 11 and 14 o'clock; a promdis of 80 leaves 80 percent of the
        // price, so 120 becomes 96.
        db.save(Row(promotion1::table, {{promotion1::tsmno, "A"},
                                        {promotion1::gpkno, 1},
                                        {promotion1::begdate, QDate(2026, 1, 1)},
                                        {promotion1::enddate, QDate(2026, 12, 31)},
                                        {promotion1::beghour, 11},
                                        {promotion1::endhour, 14},
                                        {promotion1::promdis, 80}}));

        db.save(Row(tsmenu::table, {{tsmenu::tsmno, "S"}, {tsmenu::tsmname, "簡餐"}}));
        db.save(
            Row(tsmenui::table,
                {{tsmenui::tsmno, "S"}, {tsmenui::pkno, 1}, {tsmenui::goodname, "雞排飯"}, {tsmenui::saleprice, 90}}));
        db.save(Row(taste::table, {{taste::tasteno, "H"}, {taste::taname, "加辣"}, {taste::taprice, 5}}));

        settings.full.timedPromotion = true;
        order.header.set(outp::taxrate, 5);
        order.taxKind = "三聯";
        // Plays the waiter's part in the form: size first, then the taste, whose result becomes
        // the form's answer.
        forms.sizeAndTaste = [this](const ChoiceRequest& request, ChoiceTexts& texts) {
            touchSize(db, request.goods, texts, 1);
            return touchTaste(db, forms, request, texts, "TOP", 1);
        };
        // Touches both set items, so the free soup and the dessert at 20 extra are chosen.
        forms.setMeal = [this](const ChoiceRequest& request, ChoiceTexts& texts) {
            touchSetItem(db, forms, settings.common, request.goods, texts, "SET", 1);
            touchSetItem(db, forms, settings.common, request.goods, texts, "SET", 2);
        };
    }

    Window openOrdering()
    {
        Window window = openHost();
        // The handlers can be set only after openHost, since the panels they belong to are part of
        // the opened screen.
        act([&] {
            host().full().goods().onTouch(
                [this](PanelSlot& slot) { touchGoods(menuStation, order, goodsButtonOf(slot.row())); });
            host().simple().items().onTouch(
                [this](PanelSlot& slot) { touchSimpleItem(menuStation, order, simpleItemOf(slot.row())); });
            host().simple().tastes().onTouch(
                [this](PanelSlot& slot) { toggleTaste(menuStation, order, slot.row()[taste::tasteno]); });
        });
        return window;
    }
    QStringList names() const
    {
        QStringList shown;
        for (const Row& line : order.lines)
            shown << line[opitem::goodname2] + ' ' + line[opitem::saleprice].toString(0);
        return shown;
    }

    MenuSettings settings;
    ScriptedForms forms;
    MenuOrder order;
    // The fixed clock stands at 12:30, inside the promotion's dates and hours, so the result does
    // not depend on when the test runs.
    MenuStation menuStation{{&db, false}, settings, forms, [] { return QDateTime(QDate(2026, 6, 29), QTime(12, 30)); }};
};
ON_BOTH_ENGINES(OrderInHost);

TEST_P(OrderInHost, AFullMenuOrderTakesItsChoicesAndPromotions)
{
    Window host = openOrdering();
    host.press("午餐").press("牛肉麵").press("咖啡").press("商業套餐");
    // 120 × 80% = 96, 75 + 10 = 85 and 150 + 20 = 170. The set's items follow as lines of their
    // own at 0, because their extra price is already in the set's.
    EXPECT_THAT(names(), ElementsAre("牛肉麵 96", "咖啡 85", "商業套餐 170", "-湯 0", "-甜點 0"));
    EXPECT_EQ(order.lines.rows[1][opitem::rem], "大杯/奶泡(+10)");
    EXPECT_EQ(order.lines.rows[2][opitem::pgrem], "湯,甜點(+20)");
    // The two lines of set items are not counted: five lines, but a quantity of 3.
    EXPECT_EQ(order.boxes.quantity, 3);
    EXPECT_EQ(order.boxes.amount, 351);
    // 96 + 85 + 170 = 351, and 5 percent tax makes 368.55, rounded to 369.
    EXPECT_EQ(order.boxes.total, 369);
    EXPECT_EQ(order.header[outp::imaxno], 5);
    EXPECT_EQ(order.header[outp::bmaxno], 3);
}

TEST_P(OrderInHost, ASimpleMenuOrderTakesATasteOnItsCurrentLine)
{
    Window host = openOrdering();
    // S has no showmk, and the simple menus panel lists rows with 1 there, so the menu is chosen
    // by a call and not by a press.
    act([&] { this->host().simple().chooseMenu(this->host().data(), "S"); }); // its own panel's 簡餐
    host.press("雞排飯").press("雞排飯");
    // Lines count from 0, so the taste goes to the second of the two equal lines and the first
    // stays at 90.
    order.current = 1;
    host.press("加辣");
    EXPECT_THAT(names(), ElementsAre("雞排飯 90", "雞排飯 95"));
    EXPECT_EQ(order.lines.rows[1][opitem::rem], "加辣");
    EXPECT_EQ(order.boxes.quantity, 2);
    EXPECT_EQ(order.boxes.amount, 185);
    // 90 + 95 = 185, and with 5 percent tax 194.25, rounded to 194.
    EXPECT_EQ(order.boxes.total, 194);
}

} // namespace
} // namespace kevra
