#include "framework/touch/touch_key.h"
#include "menu_host.h"
#include "support/engines.h"

namespace kevra {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

QStringList captions(const PagedPanel& panel)
{
    QStringList shown;
    for (const PanelSlot* slot : panel.shown())
        shown << slot->caption();
    return shown;
}

/// A panel of the kinds of menu "M" alone, without a host.
class PanelTest : public EngineTest {
protected:
    PanelTest() { createMenuTables(db); }

    void addKinds(int count, const QString& menu = "M")
    {
        Rows kinds;
        for (int kind = count; kind >= 1; --kind) // stored against their order
            kinds.push_back(Row(tsmmk::table, {{tsmmk::tsmno, menu},
                                               {tsmmk::pkno, kind},
                                               {tsmmk::line_no, kind},
                                               {tsmmk::mkdname, QString("K%1").arg(kind)}}));
        db.insert(kinds);
    }
    std::unique_ptr<PagedPanel> kindPanel(int slots)
    {
        return std::make_unique<PagedPanel>(messages, slots, 4, menuPanelKind(MenuPanel::Kinds, looks));
    }

    Database db{scratch.location()};
    Context context{scratch.folder()};
    Messages messages{context, nullptr};
    MenuLooks looks;
};
ON_BOTH_ENGINES(PanelTest);

TEST_P(PanelTest, ShowsEveryRowOnceAcrossThePagesOfEverySize)
{
    for (const int rows : {0, 1, 2, 3, 4, 8, 9, 10, 11, 17, 18, 19, 23})
        addKinds(rows, QString::number(rows));
    for (const int slots : {2, 3, 4, 9, 10, 12, 24}) {
        for (const int rows : {0, 1, 2, 3, 4, 8, 9, 10, 11, 17, 18, 19, 23}) {
            SCOPED_TRACE(testing::Message() << slots << " slots over " << rows << " rows");
            const auto panel = kindPanel(slots);
            ASSERT_TRUE(panel->showFirst(kindsOf({&db}, QString::number(rows))));
            const int pages = Paging::pagesOf(rows, slots);
            EXPECT_EQ(panel->paging().total, pages);
            EXPECT_EQ(panel->paging().current, 1);
            EXPECT_EQ(panel->showsPagingKeys(), pages > 1);

            QStringList seen = captions(*panel);
            for (int page = 2; page <= pages; ++page) {
                ASSERT_TRUE(panel->next());
                EXPECT_EQ(panel->paging().current, page);
                EXPECT_LE(int(panel->shown().size()), slots - 1);
                seen << captions(*panel);
            }
            QStringList expected;
            for (int kind = 1; kind <= rows; ++kind)
                expected << QString("K%1").arg(kind);
            EXPECT_EQ(seen, expected);
        }
    }
}

TEST_P(PanelTest, StaysOnTheFirstAndTheLastPage)
{
    addKinds(23);
    const auto panel = kindPanel(10);
    panel->showFirst(kindsOf({&db}, "M"));
    EXPECT_THAT(captions(*panel), ElementsAre("K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8", "K9"));
    EXPECT_EQ(panel->paging().total, 3);
    panel->next();
    panel->next();
    EXPECT_THAT(captions(*panel), ElementsAre("K19", "K20", "K21", "K22", "K23"));
    EXPECT_TRUE(panel->slot(6).isHidden());
    panel->next();
    EXPECT_EQ(panel->paging().current, 3);
    EXPECT_THAT(captions(*panel), ElementsAre("K19", "K20", "K21", "K22", "K23"));
    panel->previous();
    EXPECT_EQ(captions(*panel).front(), "K10");
    panel->previous();
    panel->previous();
    EXPECT_EQ(panel->paging().current, 1);
    EXPECT_EQ(captions(*panel).size(), 9);

    // One page of all N rows; a paging key then shows the first N − 1.
    const auto whole = kindPanel(24);
    whole->showFirst(kindsOf({&db}, "M"));
    EXPECT_EQ(captions(*whole).size(), 23);
    EXPECT_FALSE(whole->showsPagingKeys());
    const auto ten = kindPanel(10);
    addKinds(10, "T");
    ten->showFirst(kindsOf({&db}, "T"));
    EXPECT_EQ(captions(*ten).size(), 9);
    EXPECT_EQ(ten->paging().total, 2);
}

TEST_P(PanelTest, KeepsNothingOfAnEmptyPanel)
{
    const auto panel = kindPanel(10);
    addKinds(3);
    panel->showFirst(kindsOf({&db}, "M"));
    panel->showFirst(kindsOf({&db}, "none"));
    EXPECT_THAT(panel->shown(), IsEmpty());
    EXPECT_FALSE(panel->showsPagingKeys());
    EXPECT_EQ(panel->paging().total, 0);
    EXPECT_TRUE(panel->slot(1).row().columns().empty());
}

class MenuPanels : public MenuHostTest {
protected:
    void SetUp() override
    {
        db.save(Row(tsmenu::table, {{tsmenu::tsmno, "A"}, {tsmenu::tsmname, "午餐"}}));
        db.save(Row(tsmenu::table, {{tsmenu::tsmno, "B"}, {tsmenu::tsmname, "晚餐"}}));
        Rows kinds;
        for (int kind = 1; kind <= 23; ++kind)
            kinds.push_back(Row(tsmmk::table, {{tsmmk::tsmno, "A"},
                                               {tsmmk::pkno, kind},
                                               {tsmmk::line_no, kind},
                                               {tsmmk::mkdname, QString("類%1").arg(kind)}}));
        db.insert(kinds);
        Rows goods;
        for (int item = 1; item <= 30; ++item)
            for (int kind : {1, 2})
                goods.push_back(Row(tsmmg::table, {{tsmmg::tsmno, "A"},
                                                   {tsmmg::kpkno, kind},
                                                   {tsmmg::pkno, 100 * kind + item},
                                                   {tsmmg::line_no, item},
                                                   {tsmmg::goodname2, QString("餐%1-%2").arg(kind).arg(item)},
                                                   {tsmmg::listprice, 50}}));
        db.insert(goods);
    }
};
ON_BOTH_ENGINES(MenuPanels);

TEST_P(MenuPanels, AMenuShowsItsKindsAndTheGoodsOfItsFirstKind)
{
    Window host = openHost();
    FullMenu& menu = this->host().full();
    EXPECT_THAT(captions(menu.menus()), ElementsAre("午餐", "晚餐"));
    host.press("午餐");
    EXPECT_THAT(captions(menu.kinds()), ElementsAre("類1", "類2", "類3", "類4", "類5", "類6", "類7", "類8", "類9"));
    EXPECT_TRUE(menu.kinds().showsPagingKeys());
    EXPECT_EQ(menu.kinds().paging().total, 3);
    EXPECT_EQ(menu.kind(), 1);
    EXPECT_EQ(captions(menu.goods()).front(), "餐1-1");
    EXPECT_EQ(menu.firstGoods(), 101);
    EXPECT_EQ(menu.goods().slot(1).priceText(), "NT$50");
    host.shot("tsmenuhost");

    // Goods paged to page 3, then another kind: its page 1, and the next press its page 2.
    act([&] {
        menu.goods().next();
        menu.goods().next();
    });
    EXPECT_EQ(captions(menu.goods()).front(), "餐1-23");
    host.press("類2");
    EXPECT_EQ(menu.goods().paging().current, 1);
    EXPECT_EQ(captions(menu.goods()).front(), "餐2-1");
    act([&] { menu.goods().nextKey().click(); });
    EXPECT_EQ(captions(menu.goods()).front(), "餐2-12");

    // A menu without kinds empties both panels and keeps the kind.
    host.press("晚餐");
    EXPECT_THAT(menu.kinds().shown(), IsEmpty());
    EXPECT_THAT(menu.goods().shown(), IsEmpty());
    EXPECT_EQ(menu.kind(), 2);
}

TEST_P(MenuPanels, GoodsTakeTheGoodsPriceAndTheirKindsStyle)
{
    db.save(Row(goods::table, {{goods::goodno, "G1"}, {goods::listprice, 80}}));
    db.save(Row(goods::table, {{goods::goodno, "G0"}, {goods::listprice, 0}}));
    db.update(tsmmk::pkno == 1, {{tsmmk::tskcolor, 255}, {tsmmk::tskfont, "Serif,20,B"}});
    db.update(tsmmg::pkno == 101, {{tsmmg::goodno, "G1"}, {tsmmg::tsgbcolor, 65280}});
    db.update(tsmmg::pkno == 102, {{tsmmg::goodno, "G0"}, {tsmmg::tsgcolor, 16711680}, {tsmmg::tsgfont, "Sans,9,"}});
    db.update(tsmmg::pkno == 103, {{tsmmg::goodno, "none"}, {tsmmg::tsgfont, "NoComma"}});
    setup->looks.fontName = "Noto Sans CJK TC";
    setup->looks.fontSize = 12;
    setup->looks.fontText = "Mono,11,";
    setup->looks.goodsBack = Qt::yellow;

    Window host = openHost();
    host.press("午餐");
    const PagedPanel& goods = this->host().full().goods();
    EXPECT_EQ(goods.slot(1).priceText(), "NT$80"); // the goods' own price
    EXPECT_EQ(goods.slot(2).priceText(), "NT$50"); // 0 there: the menu's
    EXPECT_EQ(goods.slot(3).priceText(), "NT$50"); // no such goods
    EXPECT_EQ(goods.slot(1).labelColour(), QColor(Qt::red));
    EXPECT_EQ(goods.slot(1).backColour(), QColor(Qt::green));
    EXPECT_EQ(goods.slot(1).font().family(), "Serif");
    EXPECT_EQ(goods.slot(1).font().pointSize(), 20);
    EXPECT_EQ(goods.slot(2).labelColour(), QColor(Qt::blue));
    EXPECT_EQ(goods.slot(2).backColour(), QColor(Qt::yellow));
    EXPECT_EQ(goods.slot(2).font().family(), "Sans");
    EXPECT_EQ(goods.slot(3).font().family(), "Noto Sans CJK TC"); // a text without a comma changes nothing
}

TEST_P(MenuPanels, WithoutTheRowStyleEveryButtonTakesTheDefaults)
{
    db.update(tsmmk::pkno == 1, {{tsmmk::tskcolor, 255}, {tsmmk::tskbcolor, 255}, {tsmmk::tskfont, "Serif,20,"}});
    setup->looks.rowStyle = false;
    setup->looks.fontName = "Noto Sans CJK TC";
    setup->looks.kindBack = Qt::cyan;
    Window host = openHost();
    host.press("午餐");
    const PanelSlot& kind = this->host().full().kinds().slot(1);
    EXPECT_EQ(kind.labelColour(), QColor(Qt::black));
    EXPECT_EQ(kind.backColour(), QColor(Qt::cyan));
    EXPECT_EQ(kind.font().family(), "Noto Sans CJK TC");
}

TEST_P(MenuPanels, AFailedServerReadIsALostChannel)
{
    ScratchDatabase empty{GetParam()};
    Database server{empty.location()};
    setup->server = &server;
    Window host = openHost();
    for (const char* panel : {"menus", "simple menus", "tastes"}) {
        SCOPED_TRACE(panel);
        station.expectMessage(LostChannel).ok();
    }
    EXPECT_THAT(this->host().full().menus().shown(), IsEmpty());
    station.closeAll();
}

} // namespace
} // namespace kevra
