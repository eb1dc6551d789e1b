/*
 * Opens the windows that let a user pick, search or quickly add items, and checks what they hand
 * back through station.answered(). A search that matches one item answers at once, while several
 * matches open a list first. The fields offered for searching come from the settings, which are
 * therefore set before the window is asked for.
 */
#include "catalogue/rules/item_search.h"
#include "catalogue/screen_fixture.h"

namespace kevra {

using testing::ElementsAre;

using ItemPickers = CatalogueScreenTest;
ON_BOTH_ENGINES(ItemPickers);

TEST_P(ItemPickers, ADiscontinuedItemIsNotSoughtButMayBeTypedQueriedAndBrowsed)
{
    Window seek = station.ask("seekgood", {.arguments = {"A2"}}).shot("seekgood");
    // The list starts at the code passed in and leaves out Z9, which is discontinued.
    EXPECT_THAT(seek.column("品項代號"), ElementsAre("A2", "B1"));
    seek.press("取消");

    Window query = station.ask("goodsfmt").fill("品項代號", "Z9").shot("goodsfmt");
    EXPECT_FALSE(query.isEnabled("品項名稱"));
    query.press("確定");
    EXPECT_EQ(station.answered()->key, "Z9");

    station.ask("goodsfmt").fill("品項名稱", "發電").press("確定");
    EXPECT_EQ(station.answered()->key, "Z9");

    station.ask("goodsfmt").fill("條碼編號", "0001").press("確定");
    station.window("lookgood").shot("lookgood").pick("充電鑽孔機");
    EXPECT_EQ(station.answered()->key, "A2");

    Window all = station.ask("lookgoodbrs").shot("lookgoodbrs");
    EXPECT_EQ(all.cell(0, "廠商名稱"), "大成機械股份有限公司");
    // No code begins with C, so the search stops at the next one, Z9.
    all.type("速查", "C").key(Qt::Key_Return);
    EXPECT_EQ(station.answered()->key, "Z9");
}

TEST_P(ItemPickers, QuickAddStoresOneNewCodeOnly)
{
    Window add = station.ask("newgoods", {.arguments = {"N1"}}).type("貨品名稱", "新品").shot("newgoods");
    // N1 is stored after the window was opened with that code, so the check must take place on
    // confirming. The barcode keeps N1 even when the code becomes N2.
    db.save(Row(goods::table, {{goods::goodno, "N1"}}));
    add.press("確定");
    station.expectMessage("此編號已存在檔內").ok();
    add.fill("貨品代號", "").press("確定");
    station.expectMessage("貨品代號沒有輸入").ok();
    add.fill("貨品代號", "N2").press("確定");
    EXPECT_EQ(station.answered()->key, "N2");
    EXPECT_EQ(listed({item("N2")}, {goods::goodname, goods::gbarcode}), "新品 N1");
}

TEST_P(ItemPickers, SearchesListOnlyWhenSeveralMatch)
{
    Window quick = station.ask("getgoods1").fill("貨品名稱", "鑽孔").shot("getgoods1");
    EXPECT_FALSE(quick.isEnabled("條碼編號"));
    quick.press("確定");
    station.window("lookgetg").shot("lookgetg").pick("A1");
    EXPECT_EQ(station.answered()->key, "A1");

    station.ask("getgoods1").fill("原廠代號", "none").press("確定");
    EXPECT_FALSE(station.answered());

    // One setting holds a flag per field and another a caption per field in slots of 8. The second
    // field is switched on without a caption and shows as 自定(C2); the third is not offered.
    station.settings().set(pos::slot(pos::searchedItemFields, 0, 1), "1");
    station.settings().set(pos::slot(pos::searchedItemFields, 1, 1), "1");
    station.settings().set(pos::slot(pos::searchedItemFieldCaptions, 0, 8), "顏色");
    Window search = station.ask("getgoods").shot("getgoods").press("確定");
    station.expectMessage("未輸入任何條件").ok();
    EXPECT_TRUE(search.offers("自定(C2)"));
    EXPECT_FALSE(search.offers("自定(C3)"));
    search.fill("顏色", "藍").press("確定");
    EXPECT_EQ(station.answered()->key, "A1");
}

TEST_P(ItemPickers, TheBatchPickGathersSearchesAndAnswersTicksAndQuantities)
{
    station.settings().set(pos::searchedItemFields, QString(15, u'1'));
    station.settings().set(pos::slot(pos::searchedItemFieldCaptions, 0, 8), "顏色");
    Window batch = station.ask("ogoodadd").fill("貨品名稱", "鑽").press("資料代入").press("全選");
    batch.clickCell(1, "選擇").typeCell(0, "本次數量", "3").shot("ogoodadd");
    EXPECT_EQ(batch.cell(0, "顏色"), "藍色");
    batch.press("自訂欄位").fill("顏色", "藍").press("資料代入").shot("ogoodadd_own").press("確定");
    using namespace batchPick;
    // Unticked rows are answered too, so a caller must look at chktype. 全選 ticks both rows and the
    // click unticks A2; the second search adds A1 again, unticked, below the rows already there.
    EXPECT_EQ(listed(station.answered()->rows, {goods::goodno, chktype, tradeqty, saleprice, goods::cost}),
              "A1 1 3 350 4321 | A2 0 0 280 3210 | A1 0 0 350 4321");
}

} // namespace kevra
