/*
 * Exercises the texts that hold a customer's choices of size, tastes and set items while a goods
 * is being ordered. The fixture stores one goods with its groups, and the touch helpers pass the
 * same ChoiceTexts to the code under test, which ticks or unticks a choice and rebuilds the names
 * and supplements. Tests depend on the order of their touches, as the state carries over from one
 * to the next. The closing tests read a key string back into components and format prices for the
 * buttons.
 */
#include "frontdesk/menu/choice_texts.h"
#include "order_fixture.h"

namespace kevra {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Coffee, goods 3 of kind 1 of menu "M": two sizes, taste groups ICE (one only) and TOP (two at most), and the
/// set groups DRINK and SIDE.
class ChoiceButton : public OrderTest {
protected:
    // The groups' line numbers, ICE before TOP and DRINK before SIDE, later set the order of names
    // and components, whatever the order of touching. addmark differs between the set groups, so a
    // supplement multiplied by quantity (DRINK, 1) can be told from one counted once (SIDE, 0).
    ChoiceButton()
    {
        for (const auto& [size, name, price] : {std::tuple{1, "小杯", 50}, {2, "大杯", 65}})
            db.save(Row(tsmmgs::table, {{tsmmgs::tsmno, "M"},
                                        {tsmmgs::kpkno, 1},
                                        {tsmmgs::gpkno, 3},
                                        {tsmmgs::pkno, size},
                                        {tsmmgs::line_no, size},
                                        {tsmmgs::sizename, name},
                                        {tsmmgs::listprice, price}}));
        int line = 0;
        for (const QString group : {"ICE", "TOP"})
            db.save(Row(tsmmgt::table, {{tsmmgt::tsmno, "M"},
                                        {tsmmgt::kpkno, 1},
                                        {tsmmgt::gpkno, 3},
                                        {tsmmgt::line_no, ++line},
                                        {tsmmgt::gtstno, group}}));
        addTaste("ICE", 1, "去冰", 0, 1);
        addTaste("ICE", 2, "少冰", 0, 1);
        addTaste("TOP", 1, "珍珠", 5, 0, 2);
        addTaste("TOP", 2, "椰果", 10, 0, 2);
        addTaste("TOP", 3, "布丁", 15, 0, 2);
        line = 0;
        for (const QString group : {"DRINK", "SIDE"})
            db.save(Row(tsmmgp::table, {{tsmmgp::tsmno, "M"},
                                        {tsmmgp::kpkno, 1},
                                        {tsmmgp::gpkno, 3},
                                        {tsmmgp::line_no, ++line},
                                        {tsmmgp::gtstno, group}}));
        addSetItem("DRINK", 1, "紅茶", 0);
        // The row is still only in m_setItems, so the quantity flag set here reaches the database
        // with the insert below.
        addSetItem("DRINK", 2, "奶茶", 10).set(tststgi::qtyflag, 1);
        addSetItem("SIDE", 1, "薯條", 20);
        db.save(Row(tststg_choice::table, {{tststg_choice::gtstno, "DRINK"}, {tststg_choice::addmark, 1}}));
        db.save(Row(tststg_choice::table, {{tststg_choice::gtstno, "SIDE"}, {tststg_choice::addmark, 0}}));
        db.insert({m_setItems.begin(), m_setItems.end()});
    }

    // In a group with one set, a new choice replaces the earlier one; most caps the count instead,
    // and the item beyond it is refused.
    void addTaste(const QString& group, int key, const QString& name, int price, int one, int most = 0)
    {
        db.save(Row(tststm::table, {{tststm::gtstno, group},
                                    {tststm::pkno, key},
                                    {tststm::line_no, key},
                                    {tststm::tstname, name},
                                    {tststm::addprice, price},
                                    {tststm::oneflag, one},
                                    {tststm::maxflag, most}}));
    }
    // The returned reference holds only until the next call, since emplace_back may move the rows,
    // so change the row straight away.
    Row& addSetItem(const QString& group, int key, const QString& name, int price)
    {
        return m_setItems.emplace_back(tststgi::table,
                                       std::initializer_list<std::pair<Column, Value>>{{tststgi::gtstno, group},
                                                                                       {tststgi::pkno, key},
                                                                                       {tststgi::line_no, key},
                                                                                       {tststgi::pkgoodname, name},
                                                                                       {tststgi::addprice, price}});
    }
    bool taste(const QString& group, int key) { return touchTaste(db, forms, request, texts, group, key); }
    bool setItem(const QString& group, int key)
    {
        return touchSetItem(db, forms, settings.common, request.goods, texts, group, key);
    }

    ChoiceRequest request{{"M", 1, 3}, false};
    ChoiceTexts texts;
    std::vector<Row> m_setItems;
};
ON_BOTH_ENGINES(ChoiceButton);

TEST_P(ChoiceButton, OneSizeAtMost)
{
    touchSize(db, request.goods, texts, 1);
    touchSize(db, request.goods, texts, 2);
    EXPECT_EQ(texts.sizeKey, "         2");
    EXPECT_EQ(texts.sizeName, "大杯");
    EXPECT_EQ(texts.sizePrice, 65);
    EXPECT_FALSE(sizeChosen(texts, 1));
    EXPECT_TRUE(sizeChosen(texts, 2));
    // A second touch on the chosen size clears it, and key, name and price go back to empty
    // together.
    touchSize(db, request.goods, texts, 2);
    EXPECT_EQ(texts.sizeKey, "");
    EXPECT_EQ(texts.sizeName, "");
    EXPECT_EQ(texts.sizePrice, 0);
}

TEST_P(ChoiceButton, ASingleChoiceGroupKeepsOneItemWhateverPageItWasChosenOn)
{
    ASSERT_TRUE(taste("ICE", 1));
    ASSERT_TRUE(taste("TOP", 1));
    ASSERT_TRUE(taste("ICE", 2));
    EXPECT_FALSE(tasteChosen(texts, "ICE", 1));
    EXPECT_TRUE(tasteChosen(texts, "ICE", 2));
    EXPECT_TRUE(tasteChosen(texts, "TOP", 1));
    // Keys stand in the order of touching, TOP ahead of the ICE choice that replaced the first,
    // while the names follow the groups' line numbers and put ICE first.
    EXPECT_EQ(texts.tasteKeys, ',' + choiceKey("TOP", 1) + ',' + choiceKey("ICE", 2));
    EXPECT_EQ(texts.tasteNames, "少冰,珍珠(+5)");
    EXPECT_EQ(texts.tasteSupplement, 5);
}

TEST_P(ChoiceButton, AGroupTakesNoMoreThanItsLimitButAlwaysLetsOneGo)
{
    ASSERT_TRUE(taste("TOP", 1));
    ASSERT_TRUE(taste("TOP", 2));
    EXPECT_FALSE(taste("TOP", 3));
    EXPECT_THAT(forms.messages, ElementsAre("最多只能選2項"));
    EXPECT_FALSE(tasteChosen(texts, "TOP", 3));
    // 5 + 10 for the two accepted items; the refused one adds nothing of its 15.
    EXPECT_EQ(texts.tasteSupplement, 15);
    ASSERT_TRUE(taste("TOP", 2)); // an untick at the limit
    EXPECT_EQ(texts.tasteNames, "珍珠(+5)");
    ASSERT_TRUE(taste("TOP", 3));
    EXPECT_EQ(texts.tasteNames, "珍珠(+5),布丁(+15)");
}

TEST_P(ChoiceButton, TheKindsTasteGroupsWhenTheGoodsHasNone)
{
    db.save(Row(tsmmkt::table, {{tsmmkt::tsmno, "M"}, {tsmmkt::kpkno, 1}, {tsmmkt::gtstno, "TOP"}}));
    request.kindTastes = true;
    ASSERT_TRUE(taste("ICE", 1)); // chosen, but not of the kind's groups
    ASSERT_TRUE(taste("TOP", 2));
    EXPECT_EQ(texts.tasteNames, "椰果(+10)");
}

TEST_P(ChoiceButton, ASetItemAsksItsQuantityAndTheLastGroupsRuleGovernsTheSupplement)
{
    forms.quantities = {Decimal(3)};
    ASSERT_TRUE(setItem("DRINK", 2));
    EXPECT_EQ(setItemChosen(texts, "DRINK", 2), Decimal(3));
    // An entry is a comma, the choice key and the quantity padded to five places.
    EXPECT_EQ(texts.setKeys, ',' + choiceKey("DRINK", 2) + "    3");
    EXPECT_EQ(texts.setNames, "奶茶(+30)");
    // 10 x 3, as DRINK multiplies by the quantity.
    EXPECT_EQ(texts.setSupplement, 30);
    EXPECT_EQ(choiceQuantityText(3, settings.common), "X3");

    ASSERT_TRUE(setItem("SIDE", 1)); // SIDE counts an item once
    // Touching SIDE applies its rule to the whole choice, so the DRINK item counts its 10 once,
    // and 10 + 20 gives 30.
    EXPECT_EQ(texts.setNames, "奶茶(+10),薯條(+20)");
    EXPECT_EQ(texts.setSupplement, 30);

    ASSERT_TRUE(setItem("DRINK", 1));
    // Touching DRINK brings its rule back for the whole choice: 0 + 10 x 3 + 20 = 50.
    EXPECT_EQ(texts.setNames, "紅茶,奶茶(+30),薯條(+20)");
    EXPECT_EQ(texts.setSupplement, 50);

    ASSERT_TRUE(setItem("DRINK", 2));
    EXPECT_EQ(setItemChosen(texts, "DRINK", 2), std::nullopt);

    forms.quantities = {std::nullopt};
    EXPECT_FALSE(setItem("DRINK", 2)); // the pad closed
    EXPECT_EQ(setItemChosen(texts, "DRINK", 2), std::nullopt);
}

TEST_P(ChoiceButton, AFixedSupplementStandsWhateverIsChosen)
{
    db.update(tststg_choice::gtstno == "SIDE", {{tststg_choice::taddpri, 50}});
    // The same key twice ticks the item and then unticks it; 50 holds in both states, in place of
    // the item's own 20.
    for (int key : {1, 1}) {
        ASSERT_TRUE(setItem("SIDE", key));
        EXPECT_EQ(texts.setSupplement, 50);
    }
}

TEST_P(ChoiceButton, TheChosenItemsBecomeTheSetMealsComponentsInTheirGroupsOrder)
{
    // SIDE stands first in the key string, yet DRINK comes out first because its group has the
    // lower line number.
    texts.setKeys = ',' + choiceKey("SIDE", 1) + "    1" + ',' + choiceKey("DRINK", 1) + "    2";
    const auto chosen = chosenSetItems(db, request.goods, texts.setKeys);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].item[tststgi::pkgoodname], "紅茶");
    EXPECT_EQ(chosen[0].quantity, 2);
    EXPECT_EQ(chosen[1].item[tststgi::pkgoodname], "薯條");
}

TEST(ChoiceTexts, PricesOnTheButtons)
{
    // A price, supplement or quantity of zero gives an empty text, so no button reads NT$0 or +0.
    MenuCommon common;
    EXPECT_EQ(menuPriceText(65, common), "NT$65");
    EXPECT_EQ(menuPriceText(0, common), "");
    EXPECT_EQ(supplementText(5, common), "+5");
    EXPECT_EQ(supplementText(0, common), "");
    EXPECT_EQ(choiceQuantityText(0, common), "");
}

} // namespace
} // namespace kevra
