/*
 * Enters, copies, changes, prints and deletes items through the item screen and compares the
 * stored rows. The keyboard tests depend on where the focus stands after an Enter or a message, so
 * a field added to the screen would shift the counted line breaks. Settings and rights are put in
 * place before the window they affect is opened.
 */
#include "catalogue/screen_fixture.h"

namespace kevra {

using testing::ElementsAre;

using ItemScreen = CatalogueScreenTest;
ON_BOTH_ENGINES(ItemScreen);

TEST_P(ItemScreen, AnItemAndAGroupAreEnteredByKeyboard)
{
    Window items = openItems().shot("goods_browsing").key(Qt::Key_A, Qt::AltModifier).key(Qt::Key_F3);
    station.expectMessage("貨品代號沒有輸入").ok();
    items.key(Qt::Key_F5).keys("A1\n");
    station.expectMessage("此編號已存在檔內").ok();
    // A refused code stays in the field: Backspace turns A1 into A and the 3 makes it A3. Middle
    // classes cannot be listed before a top class is entered, and after the message the next F2
    // opens the list of top classes.
    items.key(Qt::Key_Backspace).keys("3\n衝擊起子\n\n\n\n\n\n\n\n\n").key(Qt::Key_F2);
    station.expectMessage("大類別未輸入，請檢查。").ok();
    items.key(Qt::Key_F2);
    station.window("lookkind").shot("lookkind").key(Qt::Key_Return);
    items.keys("\n").key(Qt::Key_F2);
    // The middle classes of TOOL are offered; FRAME belongs to LIFT and is left out.
    EXPECT_THAT(station.window("lookmkindi").column("中類別代號"), ElementsAre("DRILL", "SAW"));
    station.window("lookmkindi").key(Qt::Key_Down).key(Qt::Key_Return);
    items.keys("\n\nS1\n").key(Qt::Key_F7).keys("紅色").shot("goods");
    EXPECT_EQ(items.text("廠商名稱"), "大成機械股份有限公司");
    save(items);
    EXPECT_EQ(listed({item("A3")}, {goods::goodname, goods::kindno, goods::mkindno, goods::udcname1, goods::datadate}),
              "衝擊起子 TOOL SAW 紅色 2024-03-05");

    items.key(Qt::Key_G, Qt::AltModifier);
    Window group = station.window("goodgroup").keys("0H").key(Qt::Key_Return, Qt::ControlModifier);
    station.expectMessage("尺寸明細未輸入").ok();
    // Sizes are split at commas and at line breaks, giving codes such as 0H-M and 0H-L. On
    // closing, the item screen shows the one for the last size.
    group.keys("S,M\nL").key(Qt::Key_Tab).keys("安全帽").shot("goodgroup").key(Qt::Key_Return, Qt::ControlModifier);
    station.expectMessage("存檔成功").ok();
    group.key(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(items.text("品項代號"), "0H-L");
    EXPECT_EQ(item("0H-M")[goods::goodname], "安全帽");
}

TEST_P(ItemScreen, CopyTakesBarcodeAndCostButNotUnitSupplierOrStock)
{
    Window items = openItems().press("新增").type("品項代號", "A9").press("貨組建立");
    station.expectMessage("此功能僅能在查詢狀態下使用").ok();
    items.key(Qt::Key_Q, Qt::AltModifier);
    station.window("goodref").fill("產品代號", "A1").press("確定");
    const QString path = "jpg/" + QString(40, u'圖') + ".jpg";
    items.type("檔名", path).type("計量單位", "a台台");
    save(items);
    // The three spaces surround two empty values, unitp and supno, before the quantity 0. The unit
    // was typed here, and a台台 is stored as a台, while the long path is stored whole.
    EXPECT_EQ(listed({item("A9")}, {goods::gbarcode, goods::cost, goods::unitp, goods::supno, goods::quantity,
                                    goods::unit, goods::photopath}),
              "4710001 4321   0 a台 " + path);
}

TEST_P(ItemScreen, ACostBelowZeroIsRefusedAndTheEntryKept)
{
    for (const auto* caption : {"平均成本", "標準成本"}) {
        SCOPED_TRACE(caption);
        Window items = openItems().press("修改").type(caption, "-5");
        items.key(Qt::Key_F3);
        station.expectMessage("成本不可小於零").ok();
        // The refused amount stays in the field, so the same window can be corrected and saved.
        EXPECT_EQ(items.text(caption), "-5.00");
        items.type(caption, "5");
        save(items);
        station.closeAll();
    }
    EXPECT_EQ(listed({item("A1")}, {goods::cost, goods::scost}), "5 5");
}

TEST_P(ItemScreen, AQueryWithoutAChoiceShowsTheFirstItemUnlessItIsCancelled)
{
    Window items = openItems();
    const auto shownAfter = [&](const QString& name, const QString& button) {
        items.press("查詢");
        station.window("goodsfmt").fill("品項名稱", name).press(button);
        return items.text("品項代號");
    };
    // A confirmed search without a match goes to the first item, A1, while a cancelled one leaves
    // B1 on show although 鑽孔 would have matched.
    EXPECT_EQ(shownAfter("鷹架", "確定"), "B1");
    EXPECT_EQ(shownAfter("鑽孔", "取消"), "B1");
    EXPECT_EQ(shownAfter("沒有", "確定"), "A1");
}

TEST_P(ItemScreen, AnItemIsFoundChangedCopiedPrintedAndDeletedByKeyboard)
{
    Window items = openItems();
    items.key(Qt::Key_R, Qt::AltModifier);
    station.window("goodsfmt").keys("\t充電").key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(items.text("品項代號"), "A2");

    items.key(Qt::Key_E, Qt::AltModifier).key(Qt::Key_F7).keys("黑色");
    save(items);
    EXPECT_EQ(item("A2")[goods::udcname1], "黑色");

    items.key(Qt::Key_A, Qt::AltModifier).keys("A5\n").key(Qt::Key_Q, Qt::AltModifier);
    station.window("goodref").keys("A2").key(Qt::Key_Return, Qt::ControlModifier);
    save(items);
    // A2 was saved with 黑色 just before, and the copy takes that stored value.
    EXPECT_EQ(listed({item("A5")}, {goods::goodname, goods::spec, goods::udcname1}), "充電鑽孔機 18V 黑色");

    items.key(Qt::Key_P, Qt::AltModifier);
    Window print = station.window("pgoods");
    EXPECT_THAT(print.printed().toStdString(), testing::HasSubstr("A5"));
    print.key(Qt::Key_H, Qt::AltModifier);

    items.key(Qt::Key_D, Qt::AltModifier);
    station.expectMessage("是否確定刪除?").answer(Answer::Yes);
    EXPECT_FALSE(db.exists(goods::goodno, "A5"));
    EXPECT_TRUE(db.exists(goods::goodno, "A2"));
}

TEST_P(ItemScreen, ClassesMayBeLimitedToTheLists)
{
    station.settings().set(pos::classesLimitedToParent, "1");
    // Typed letters are ignored under this setting, and the class is changed through the list
    // instead.
    Window items = openItems().press("修改").click("大類別").keys("X");
    EXPECT_EQ(items.text("大類別"), "TOOL");
    items.pressBeside("大類別");
    station.window("lookkind").pick("LIFT");
    EXPECT_EQ(items.text("大類別"), "LIFT");
}

TEST_P(ItemScreen, ShowsTheStockOfEachStore)
{
    Window items = openItems().press("查詢各個分倉庫存");
    station.expectMessage("無分倉庫存").ok();
    // W2 is stored before W1, yet the list shows W1 first, and a store with quantity 0 still has a
    // line. The 12 in A1's own row is no store stock, hence the message above.
    for (const auto& [store, quantity] : {std::pair("W2", 12), std::pair("W1", 0)})
        db.save(Row(dgoods::table, {{dgoods::stno, store}, {dgoods::goodno, "A1"}, {dgoods::quantity, quantity}}));
    items.press("查詢各個分倉庫存");
    EXPECT_THAT(station.window("looksqty").column("分倉庫存"), ElementsAre("0", "12"));
}

TEST_P(ItemScreen, AUserWithoutTheRightsSeesNoCostsAndCreatesNoGroup)
{
    // A 0 in the second place takes away the right to add. Costs depend on seesCosts instead, so
    // they stay hidden further down when that right is given back.
    station.grant({2, 4}, "1011111111");
    station.context().user.seesCosts = false;
    const auto offersCosts = [](const Window& window) {
        return window.offers("平均成本") || window.offers("標準成本");
    };
    Window items = openItems();
    EXPECT_FALSE(items.offers("貨組建立"));
    EXPECT_FALSE(offersCosts(items));
    items.press("離開");
    for (const char* name : {"lookgoodbrs", "goodgroup"}) {
        Window window = station.ask(name);
        EXPECT_FALSE(offersCosts(window)) << name;
        window.press("cancel");
    }
    // Quick add writes an item, so it needs the item screen's right to add.
    station.ask("newgoods");
    station.expectMessage("使用權限不足,不可使用此功能").ok();
    station.grant({2, 4}, "1111111111");
    Window add = station.ask("newgoods");
    EXPECT_FALSE(offersCosts(add));
    add.press("cancel");
}

} // namespace kevra
