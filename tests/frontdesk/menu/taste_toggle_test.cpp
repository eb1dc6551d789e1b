/*
 * Checks how tastes are switched on and off an order line. The chosen codes are kept as one text
 * of fixed-width entries; names and supplement are worked out from it with the taste table, and
 * they go on into the line's price, the set meal's line, the order's totals and the second screen.
 * The flavour form is held to the same handling of codes.
 */
#include "framework/touch/chosen_codes.h"
#include "frontdesk/menu/taste_toggle.h"
#include "order_fixture.h"

namespace kevra {
namespace {

using testing::ElementsAre;

TEST(ChosenCodes, TogglesWholeCodesWhereverTheBlanksWent)
{
    // An entry is a comma and the code padded to ten, in the order of choosing, so taking C02 off
    // removes eleven characters.
    ChosenCodes codes({}, 10);
    EXPECT_TRUE(codes.toggle("C02"));
    EXPECT_TRUE(codes.toggle("A01"));
    EXPECT_EQ(codes.text(), ",C02       ,A01       ");
    EXPECT_THAT(codes.codes(), ElementsAre("C02", "A01"));
    EXPECT_FALSE(codes.toggle("C02"));
    EXPECT_EQ(codes.text(), ",A01       ");

    // A store that keeps no trailing blanks: the last code is still that code, and a longer one is not it.
    ChosenCodes stored(",A1        ,B2", 10);
    EXPECT_TRUE(stored.holds("B2"));
    EXPECT_FALSE(stored.holds("B"));
    EXPECT_FALSE(stored.toggle("B2"));
    EXPECT_EQ(stored.text(), ",A1        ");
    EXPECT_TRUE(stored.toggle("LONGERTHANTEN")); // compared by its first ten
    EXPECT_TRUE(stored.holds("LONGERTHAN"));
}

class TasteToggle : public OrderTest {
protected:
    TasteToggle()
    {
        for (const auto& [code, name, price] : {std::tuple{"A", "加辣", 10}, {"B", "去冰", 0}, {"C", "少糖", -5}})
            db.save(Row(taste::table, {{taste::tasteno, code}, {taste::taname, name}, {taste::taprice, price}}));
        addLine("雞腿飯", 50, 1);
        order.current = 0;
    }

    Row& addLine(const QString& name, const Decimal& price, int batch, const QString& kind = {})
    {
        // The row is already appended when size() is read, so pkno counts from 1. Lines with the
        // same batch belong to one set meal.
        return order.lines.append()
            .set(opitem::goodname2, name)
            .set(opitem::tradeqty, 1)
            .set(opitem::saleprice2, price)
            .set(opitem::saleprice, price)
            .set(opitem::bpkno, batch)
            .set(opitem::pkno, order.lines.size())
            .set(opitem::okind, kind);
    }
    // True means put on, false taken off, and an empty result that nothing was done.
    std::optional<bool> toggle(const QString& code) { return toggleTaste(station, order, code); }
};
ON_BOTH_ENGINES(TasteToggle);

TEST_P(TasteToggle, ATasteGoesOnAndOffTheLineWithItsSupplement)
{
    EXPECT_EQ(toggle("A"), true);
    EXPECT_EQ(line(0)[opitem::omemo], ",A");
    EXPECT_EQ(line(0)[opitem::rem], "加辣");
    EXPECT_EQ(line(0)[opitem::oaddpri], 10);
    EXPECT_EQ(line(0)[opitem::saleprice], 60);
    // The line's 60 and 3 of tax.
    EXPECT_EQ(order.boxes.total, 63);

    EXPECT_EQ(toggle("C"), true);
    EXPECT_EQ(toggle("B"), true);
    EXPECT_EQ(line(0)[opitem::rem], "加辣,去冰,少糖"); // in code order, chosen as A, C, B
    EXPECT_EQ(line(0)[opitem::oaddpri], 5);
    EXPECT_EQ(ChosenCodes(line(0)[opitem::omemo], 10).codes(), QStringList({"A", "C", "B"}));

    for (const QString code : {"A", "B", "C"})
        EXPECT_EQ(toggle(code), false);
    EXPECT_EQ(line(0)[opitem::omemo], "");
    EXPECT_EQ(line(0)[opitem::rem], "");
    EXPECT_EQ(line(0)[opitem::saleprice], 50);
}

TEST_P(TasteToggle, AComponentsTasteIsPaidOnItsSetMealsLineBesideTheMealsOwn)
{
    addLine("-湯", 0, 1, "附");
    addLine("-飲料", 0, 1, "附");
    toggle("A"); // on the meal itself
    // A component's own price stays 0 and its supplement is added to the meal: 10 + 10 - 5 = 15,
    // so 50 becomes 65. The meal's line is current afterwards.
    order.current = 1;
    toggle("A");
    order.current = 2;
    toggle("C");
    EXPECT_EQ(line(1)[opitem::oaddpri], 10);
    EXPECT_EQ(line(1)[opitem::saleprice], 0);
    EXPECT_EQ(line(2)[opitem::oaddpri], -5);
    EXPECT_EQ(line(0)[opitem::oaddpri], 15); // its own 10 and the components' 5
    EXPECT_EQ(line(0)[opitem::saleprice], 65);
    EXPECT_EQ(order.current, 0);

    order.current = 0;
    // Takes off the meal's own 10 and leaves the components' 5.
    toggle("A");
    EXPECT_EQ(line(0)[opitem::oaddpri], 5);
}

TEST_P(TasteToggle, TheTotalsKeepTheDiscountLinesAndTheTaxBoxWhenItAddsNone)
{
    addLine("折讓", -20, 2, "折");
    order.current = 0;
    toggle("A");
    EXPECT_EQ(order.boxes.discount, -20);
    // 60 - 20 = 40, and the discount line does not count towards the quantity.
    EXPECT_EQ(order.boxes.amount, 40);
    EXPECT_EQ(order.boxes.quantity, 1);
    order.taxKind = "二聯";
    order.taxBox = 7;
    toggle("A");
    // The lines come to 50 - 20 = 30, and the 7 in the tax box is kept.
    EXPECT_EQ(order.boxes.total, 37);
}

TEST_P(TasteToggle, NoCurrentLineOrNoTastesChangeNothing)
{
    order.current = -1;
    EXPECT_EQ(toggle("A"), std::nullopt);
    order.current = 0;
    // Makes the reading of tastes fail, which gives a message; the missing line before it gave
    // none.
    db.dropTable("taste");
    EXPECT_EQ(toggle("A"), std::nullopt);
    EXPECT_THAT(forms.messages, ElementsAre("無法建立通道,請重新進入系統"));
    EXPECT_EQ(line(0)[opitem::omemo], "");
    EXPECT_EQ(line(0)[opitem::saleprice], 50);
}

TEST_P(TasteToggle, TheSecondScreenMatchesTheOrdersLines)
{
    Database& screen = secondScreen();
    screen.save(Row(scr2_datai::table, {{scr2_datai::pkno, 1}, {scr2_datai::saleprice, 50}}));
    // No order line has number 9, so this row is marked as deleted and not removed, while the tea
    // gets a new row 2.
    screen.save(Row(scr2_datai::table, {{scr2_datai::pkno, 9}}));
    settings.simple.secondScreen = true;
    addLine("紅茶", 30, 2);
    order.current = 0;
    toggle("A");
    const Rows rows = screen.rows(from(scr2_datai::table).orderBy({scr2_datai::pkno}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][scr2_datai::saleprice], 60);
    EXPECT_EQ(rows[0][scr2_datai::rem], "加辣");
    EXPECT_EQ(rows[1][scr2_datai::pkno], 2);
    EXPECT_EQ(rows[2][scr2_datai::delmark], 1);
    EXPECT_EQ(rows[0][scr2_datai::delmark], 0);
}

TEST_P(TasteToggle, TheFlavourFormKeepsItsChoiceTheSameWay)
{
    FlavourForm form;
    EXPECT_TRUE(toggleFlavour(db, form, "C"));
    EXPECT_TRUE(toggleFlavour(db, form, "A"));
    EXPECT_TRUE(toggleFlavour(db, form, "Z")); // not in the table
    // An unknown code is kept in the choice but adds no name and no price: 10 - 5 = 5.
    EXPECT_EQ(form.codes, ",C         ,A         ,Z         ");
    EXPECT_EQ(form.names, "加辣,少糖");
    EXPECT_EQ(form.supplement, 5);
    EXPECT_FALSE(toggleFlavour(db, form, "A"));
    EXPECT_EQ(form.names, "少糖");
    EXPECT_EQ(form.supplement, -5);
}

TEST(TastePriceText, ShowsASignedSupplement)
{
    MenuCommon common;
    // Zero shows nothing, not +0.
    EXPECT_EQ(tastePriceText(0, common), "");
    EXPECT_EQ(tastePriceText(15, common), "+15");
    EXPECT_EQ(tastePriceText(-5, common), "-5");
}

} // namespace
} // namespace kevra
