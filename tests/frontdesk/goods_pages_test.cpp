/*
 * Checks the screen that keeps the cashier's goods pages, and the GoodsPages rule that reads them
 * back as tiles. The fixture writes items and pages straight to the database, and the tests then
 * drive the screen by its captions, as a clerk would. What the screen saves is read from the table
 * and again through GoodsPages, so both must agree on which slot holds which item. Query, search
 * and browse windows are opened from that screen and hand the chosen page back to it.
 */
#include "driver/station.h"
#include "framework/controls/input.h"
#include "frontdesk/rules/cashier_goods_pages.h"
#include "schema/tables.h"

namespace kevra {

using testing::ElementsAre;

class GoodsPageScreen : public StationTest {
protected:
    void item(const QString& code, const QString& name, int price)
    {
        db.save(
            Row(goods::table, {{goods::goodno, code}, {goods::goodname, name}, {goods::listprice, Decimal(price)}}));
    }
    void page(const QString& code, const QString& name, const QString& order, std::vector<QString> tiles = {})
    {
        Row row(posgset::table, {{posgset::thno, code}, {posgset::thname, name}, {posgset::tindex, order}});
        for (int slot = 1; slot <= int(tiles.size()); ++slot)
            row.setValue(*posgset::table.column("goodno" + std::to_string(slot)), tiles[slot - 1]);
        db.save(row);
    }
    Window open() { return station.open("選購精靈", "商品目錄資料建立"); }
};
ON_BOTH_ENGINES(GoodsPageScreen);

TEST_P(GoodsPageScreen, TheBarIsGreyedWhileTheFrontDeskModuleIsOff)
{
    // The setting is changed while the station runs and takes effect at the next question, without
    // a restart. The shift entry in the same menu does not depend on it.
    station.settings().set(pos::frontDeskModule, "0");
    EXPECT_FALSE(station.canOpen("選購精靈", "商品目錄資料建立"));
    EXPECT_TRUE(station.canOpen("選購精靈", "班別基本資料建立"));
    station.settings().set(pos::frontDeskModule, "1");
    EXPECT_TRUE(station.canOpen("選購精靈", "商品目錄資料建立"));
}

TEST_P(GoodsPageScreen, AreKeptSlotBySlotWithStoredItemsOnly)
{
    item("A1", "帳篷", 300);
    item("B2", "睡袋", 120);
    page("P1", "露營", "01");
    Window screen = open();

    screen.press("新增").type("設定編號", "P1");
    station.expectMessage("此編號已存在檔內").ok();
    screen.type("設定編號", "P2").type("設定名稱", "戶外").type("排　　序", "02");
    screen.type("[1-1]商品", "ZZ");
    station.expectMessage("此資料不在檔內").ok();
    EXPECT_EQ(screen.focused(), "[1-1]商品");
    // Slots are numbered row by row, three to a row: [2-1] is 1 * 3 + 1 = 4 and [6-3] is 5 * 3 + 3
    // = 18. The same item may fill several slots.
    screen.type("[1-1]商品", "A1").type("[1-3]商品", "B2").type("[2-1]商品", "A1").type("[6-3]商品", "B2");
    screen.shot("posgset").key(Qt::Key_F3);
    station.expectMessage("存檔完畢").answer(Answer::No);

    const Row stored = db.find(posgset::thno, "P2").value();
    EXPECT_EQ(stored[posgset::thname], "戶外");
    EXPECT_EQ(stored[posgset::goodno1], "A1");
    EXPECT_EQ(stored[posgset::goodno3], "B2");
    EXPECT_EQ(stored[posgset::goodno4], "A1");
    EXPECT_EQ(stored[posgset::goodno18], "B2");
    EXPECT_EQ(stored[posgset::goodno2], "");

    // As the cashier shows them: P1 with no tiles first, then P2.
    GoodsPages pages(db);
    pages.first();
    ASSERT_EQ(pages.page().size(), 2U);
    for (const TileItem& tile : pages.tilesOf(0))
        EXPECT_TRUE(tile.name.isEmpty());
    const std::vector<TileItem> tiles = pages.tilesOf(1);
    // A page has 18 tiles however few are filled, and tile i shows slot i + 1, so tiles[3] is
    // goodno4.
    ASSERT_EQ(tiles.size(), 18U);
    EXPECT_EQ(tiles[0].name, "帳篷");
    EXPECT_EQ(tiles[0].price, 300);
    EXPECT_EQ(tiles[3].code, "A1");
    EXPECT_EQ(tiles[17].name, "睡袋");
    EXPECT_TRUE(tiles[1].code.isEmpty());
}

TEST_P(GoodsPageScreen, ComeInSortKeyThenCodeOrder)
{
    // B and C share the key 01, so the code decides between them; A comes last although its code
    // is the lowest.
    page("C", "三", "01");
    page("A", "一", "02");
    page("B", "二", "01");
    GoodsPages pages(db);
    pages.first();
    QStringList order;
    for (const Row& row : pages.page())
        order << row[posgset::thno].trimmed();
    EXPECT_THAT(order, ElementsAre("B", "C", "A"));
}

TEST_P(GoodsPageScreen, AreFoundThroughTheQueryTheSearchAndTheBrowseList)
{
    page("P1", "露營", "03");
    page("P2", "戶外", "01");
    page("P3", "水上", "02");
    Window screen = open();

    screen.press("查詢");
    Window query = station.window("posgsetsfmt");
    query.key(Qt::Key_F2);
    Window seek = station.window("seekposgset");
    // The search lists pages by code, P1, P2, P3, and not by their sort keys 03, 01, 02.
    EXPECT_THAT(seek.shot("seekposgset").column("設定名稱"), ElementsAre("露營", "戶外", "水上"));
    // Under its field, not in the middle of the display; lifted only as far as the display's bottom asks.
    const QWidget* field = query.screen().input(posgset::thno).editor();
    const QPoint under = field->mapToGlobal(QPoint(0, field->height()));
    const QRect shown = seek.screen().frameGeometry();
    EXPECT_EQ(shown.left(), under.x());
    EXPECT_TRUE(shown.top() == under.y() || shown.bottom() == seek.screen().screen()->availableGeometry().bottom())
        << shown.top() << " " << under.y();
    // Picking fills the code into the query window, which still has to be confirmed before the
    // main screen moves to P2.
    seek.pick("戶外");
    station.window("posgsetsfmt").shot("posgsetsfmt").key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(screen.text("設定編號"), "P2");

    screen.press("瀏灠");
    Window list = station.window("lookposgsetbrs").choose("排序欄位", "排序");
    EXPECT_THAT(list.column("設定編號"), ElementsAre("P2", "P3", "P1"));
    // The quick search looks in the column chosen for sorting, so 03 finds P1 by its sort key.
    list.type("速        查", "03").shot("lookposgsetbrs").key(Qt::Key_Return);
    EXPECT_EQ(screen.text("設定編號"), "P1");
}

} // namespace kevra
