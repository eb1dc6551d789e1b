/*
 * Tests how menu panels spread rows over pages, style their buttons and pass touches on. PanelTest
 * builds panels directly over a database, while MenuPanels opens the test host and presses its
 * buttons. A source is handed to showFirst, and next and previous then walk its pages. Rows fit on
 * one page only while they are fewer than the slots; otherwise a page takes one row less than
 * there are slots, and most page counts below rest on that. Looks and setup are changed before a
 * panel or host is created, as both are built from them.
 */
#include "driver/layout_faults.h"
#include "framework/touch/touch_key.h"
#include "frontdesk/menu/menu_order.h"
#include "menu_host.h"
#include "support/engines.h"

#include <QTemporaryDir>
#include <QTest>

namespace kevra {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Lists the shown slots in order. A shown button without a caption gives an empty string, so the
// length is the number of shown buttons.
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

    // Each call adds to what is stored; another menu code keeps the new rows apart from those of
    // M.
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
        // The page size follows from slots alone; the 4 columns affect the layout, not the paging.
        return std::make_unique<PagedPanel>(messages, slots, 4, menuPanelKind(MenuPanel::Kinds, looks));
    }

    Database db{scratch.location()};
    Context context{scratch.folder()};
    Messages messages{context, nullptr};
    MenuLooks looks;
};
ON_BOTH_ENGINES(PanelTest);

TEST_P(PanelTest, TheSizePanelPagesTheGoodsSizesWithTheChosenOneTicked)
{
    Rows sizes;
    for (int size = 1; size <= 5; ++size)
        sizes.push_back(Row(tsmmgs::table, {{tsmmgs::tsmno, "M"},
                                            {tsmmgs::kpkno, 1},
                                            {tsmmgs::gpkno, 2},
                                            {tsmmgs::pkno, size},
                                            {tsmmgs::line_no, 6 - size},
                                            {tsmmgs::sizename, QString("S%1").arg(size)},
                                            {tsmmgs::listprice, size * 10}}));
    // A size of goods 3, which must not turn up among those of goods 2.
    sizes.push_back(
        Row(tsmmgs::table, {{tsmmgs::tsmno, "M"}, {tsmmgs::kpkno, 1}, {tsmmgs::gpkno, 3}, {tsmmgs::pkno, 9}}));
    db.insert(sizes);
    // The key of a size is its number padded on the left to 10 characters. Any value ticks the
    // button, even the zero returned here; nullopt leaves it unticked.
    const ChoiceMarks chosen = [](const QString& key) -> std::optional<Decimal> {
        return key == QString::number(2).rightJustified(10) ? std::optional(Decimal()) : std::nullopt;
    };
    PagedPanel panel(messages, 4, 4, menuPanelKind(MenuPanel::Sizes, looks, chosen));
    ASSERT_TRUE(panel.showFirst(sizesOf({&db}, {"M", 1, 2})));
    // Five sizes do not fit into 4 slots, so a page takes 3 and the second page holds the
    // remaining 2.
    EXPECT_EQ(panel.paging().total, 2);
    EXPECT_TRUE(panel.showsPagingKeys());
    EXPECT_THAT(captions(panel), ElementsAre("S5", "S4", "S3"));
    ASSERT_TRUE(panel.next());
    EXPECT_THAT(captions(panel), ElementsAre("S2", "S1"));
    EXPECT_TRUE(panel.slot(1).isTicked());
    EXPECT_FALSE(panel.slot(2).isTicked());
    EXPECT_EQ(panel.slot(1).priceText(), "NT$20");
}

TEST_P(PanelTest, AnItemWithoutANameAddsNoPageToTheSimpleMenu)
{
    Rows items;
    for (int item = 1; item <= 12; ++item)
        items.push_back(Row(tsmenui::table, {{tsmenui::tsmno, "S"},
                                             {tsmenui::pkno, item},
                                             {tsmenui::goodname, item == 5 ? QString() : QString("品%1").arg(item)}}));
    db.insert(items);
    PagedPanel panel(messages, 12, 4, menuPanelKind(MenuPanel::SimpleItems, looks));
    ASSERT_TRUE(panel.showFirst(simpleItemsOf({&db}, "S")));
    // Twelve counted rows in 12 slots would need two pages. The nameless one is left out of the
    // count, and 11 fit on one.
    EXPECT_EQ(panel.paging().total, 1);
    EXPECT_FALSE(panel.showsPagingKeys());
    EXPECT_EQ(panel.shown().size(), 12u) << "the page still lists it";
    db.save(Row(tsmenui::table, {{tsmenui::tsmno, "S"}, {tsmenui::pkno, 13}, {tsmenui::goodname, "品13"}}));
    ASSERT_TRUE(panel.showFirst(simpleItemsOf({&db}, "S")));
    // With item 13 there are 12 named items, which no longer fit on one page of 12 slots.
    EXPECT_EQ(panel.paging().total, 2);
}

TEST_P(PanelTest, ATouchOnTheCaptionOfAButtonThatLoadsAPanelOnlySinksItAndOnATastesOnlyRedrawsIt)
{
    // With showmk set, the same row serves both the full menu's and the simple menu's panel of
    // menus.
    db.save(Row(tsmenu::table, {{tsmenu::tsmno, "A"}, {tsmenu::tsmname, "午餐"}, {tsmenu::showmk, 1}}));
    addKinds(1, "A");
    db.save(Row(tsmmg::table, {{tsmmg::tsmno, "A"}, {tsmmg::kpkno, 1}, {tsmmg::pkno, 7}, {tsmmg::goodname2, "麵"}}));
    db.save(Row(tstst::table, {{tstst::gtstno, "SWEET"}, {tstst::gtstname, "甜度"}}));
    db.save(
        Row(tsmmgt::table, {{tsmmgt::tsmno, "A"}, {tsmmgt::kpkno, 1}, {tsmmgt::gpkno, 7}, {tsmmgt::gtstno, "SWEET"}}));
    db.save(
        Row(tsmmgp::table, {{tsmmgp::tsmno, "A"}, {tsmmgp::kpkno, 1}, {tsmmgp::gpkno, 7}, {tsmmgp::pkname, "湯品"}}));
    db.save(Row(taste::table, {{taste::tasteno, "H"}, {taste::taname, "辣"}}));
    db.createTable(goods::table); // for the goods' own price
    const MenuGoods noodles{"A", 1, 7};
    // The goods button's touch area covers it whole, caption and all; a taste's caption takes a touch but does nothing.
    struct Case {
        const char* name;
        MenuPanel kind;
        PanelSource source;
        bool sinks;
        bool touches;
    };
    // Each source yields a single row, so slot 1 is the button under test in every case. The true
    // passed to tasteGroupsOf asks for the groups of the goods itself.
    const Case cases[] = {{"menus", MenuPanel::Menus, menusOf({&db}), true, false},
                          {"kinds", MenuPanel::Kinds, kindsOf({&db}, "A"), true, false},
                          {"taste groups", MenuPanel::TasteGroups, tasteGroupsOf({&db}, noodles, true), true, false},
                          {"set-meal groups", MenuPanel::SetGroups, setGroupsOf({&db}, noodles), true, false},
                          {"simple menus", MenuPanel::SimpleMenus, simpleMenusOf({&db}), true, false},
                          {"tastes of a line", MenuPanel::Tastes, tastesOf({&db}), false, false},
                          {"goods", MenuPanel::Goods, goodsOf({&db}, "A", 1), false, true}};
    for (const auto& [name, kind, source, sinks, touchesOnCaption] : cases) {
        SCOPED_TRACE(name);
        PagedPanel panel(messages, 2, 2, menuPanelKind(kind, looks));
        int touches = 0;
        panel.onTouch([&](PanelSlot&) { ++touches; });
        // The caption's place depends on the size of the button, so the panel is sized and shown
        // before captionRect is read.
        panel.resize(400, 120);
        panel.QWidget::show();
        ASSERT_TRUE(panel.showFirst(source));
        PanelSlot& slot = panel.slot(1);
        const QRectF caption = slot.captionRect();
        ASSERT_FALSE(caption.isEmpty());
        QTest::mouseClick(&slot, Qt::LeftButton, {}, caption.center().toPoint());
        // Touches counts handler calls, while isSunken tells whether the button went down; a
        // taste's caption does neither.
        EXPECT_EQ(touches, touchesOnCaption ? 1 : 0);
        EXPECT_EQ(slot.isSunken(), sinks);
        // Beside the caption is the touch area, and so is a click that comes from no pointer.
        QTest::mouseClick(&slot, Qt::LeftButton, {}, QPoint(12, slot.height() - 8));
        slot.click();
        // The two clicks above add 2 to whatever the caption's click gave: 1 + 2 = 3 for goods, 0
        // + 2 = 2 for the rest.
        EXPECT_EQ(touches, touchesOnCaption ? 3 : 2);
    }
}

TEST_P(PanelTest, TheSimpleMenusAndItemsKeysMoveTheOrderGridButTheTastesKeysDoNot)
{
    db.save(Row(tsmenu::table, {{tsmenu::tsmno, "A"}, {tsmenu::tsmname, "午餐"}, {tsmenu::showmk, 1}}));
    db.save(Row(tsmenui::table, {{tsmenui::tsmno, "A"}, {tsmenui::pkno, 1}, {tsmenui::goodname, "飯"}}));
    db.save(Row(taste::table, {{taste::tasteno, "H"}, {taste::taname, "辣"}}));
    MenuOrder order;
    // The grid needs lines to move over; three leave room for the two moves expected below.
    for (int line = 0; line < 3; ++line)
        order.lines.append();
    SimpleMenu simple(messages, looks, 4, 4, 4, 4, {});
    int refreshes = 0;
    // Runs when a paging key of the menus or the items is pressed, and passes the move on to the
    // order as an ordering screen would.
    simple.onPaged([&] {
        ++refreshes;
        order.advanceGrid();
    });
    ASSERT_TRUE(simple.showMenus({&db}));
    ASSERT_TRUE(simple.chooseMenu({&db}, "A"));
    ASSERT_TRUE(simple.showTastes({&db}));
    // With one row in 4 slots each panel has a single page, so these keys change no page, yet the
    // first two still call the handler.
    simple.menus().nextKey().click();
    simple.items().previousKey().click();
    simple.tastes().nextKey().click();
    EXPECT_EQ(refreshes, 2);
    // Two calls of advanceGrid take activeRow to 2 and leave current one behind it, at 1.
    EXPECT_EQ(order.activeRow, 2);
    EXPECT_EQ(order.current, 1);
}

TEST_P(PanelTest, ShowsEveryRowOnceAcrossThePagesOfEverySize)
{
    // Stores each row count under a menu named after the number, so that the loops below can pick
    // a count by its menu code.
    for (const int rows : {0, 1, 2, 3, 4, 8, 9, 10, 11, 17, 18, 19, 23})
        addKinds(rows, QString::number(rows));
    // The sizes run from 2 slots, where a page of several holds a single row, to 24, where even 23
    // rows fit on one page. The row counts lie on and beside the limits: with 10 slots, 18 rows
    // fill two pages exactly and 19 need a third.
    for (const int slots : {2, 3, 4, 9, 10, 12, 24}) {
        for (const int rows : {0, 1, 2, 3, 4, 8, 9, 10, 11, 17, 18, 19, 23}) {
            SCOPED_TRACE(testing::Message() << slots << " slots over " << rows << " rows");
            const auto panel = kindPanel(slots);
            ASSERT_TRUE(panel->showFirst(kindsOf({&db}, QString::number(rows))));
            const int pages = Paging::pagesOf(rows, slots);
            EXPECT_EQ(panel->paging().total, pages);
            // Holds for 0 rows as well: the current page is 1 although there are no pages.
            EXPECT_EQ(panel->paging().current, 1);
            EXPECT_EQ(panel->showsPagingKeys(), pages > 1);

            QStringList seen = captions(*panel);
            for (int page = 2; page <= pages; ++page) {
                ASSERT_TRUE(panel->next());
                EXPECT_EQ(panel->paging().current, page);
                // With several pages one slot is given up, so no later page may show more than
                // slots - 1 rows.
                EXPECT_LE(int(panel->shown().size()), slots - 1);
                seen << captions(*panel);
            }
            QStringList expected;
            for (int kind = 1; kind <= rows; ++kind)
                expected << QString("K%1").arg(kind);
            // Comparing the whole sequence catches a row that is skipped, shown twice or out of
            // order at a page break.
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
    // 23 rows at 9 to a page make three pages, the last with 23 - 18 = 5.
    EXPECT_EQ(panel->paging().total, 3);
    panel->next();
    panel->next();
    EXPECT_THAT(captions(*panel), ElementsAre("K19", "K20", "K21", "K22", "K23"));
    // Slots count from 1, so the sixth is the first one the five rows leave over.
    EXPECT_TRUE(panel->slot(6).isHidden());
    // Going on from the last page must change neither the page number nor the rows.
    panel->next();
    EXPECT_EQ(panel->paging().current, 3);
    EXPECT_THAT(captions(*panel), ElementsAre("K19", "K20", "K21", "K22", "K23"));
    panel->previous();
    EXPECT_EQ(captions(*panel).front(), "K10");
    // The first call reaches page 1 and the second has nowhere to go.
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
    // Ten rows in 10 slots are the smallest number that needs a second page: 9 and then 1.
    addKinds(10, "T");
    ten->showFirst(kindsOf({&db}, "T"));
    EXPECT_EQ(captions(*ten).size(), 9);
    EXPECT_EQ(ten->paging().total, 2);
}

TEST_P(PanelTest, KeepsNothingOfAnEmptyPanel)
{
    const auto panel = kindPanel(10);
    addKinds(3);
    // Taken before any row is shown, as the font the button has to return to.
    const QFont plain = panel->slot(1).font();
    // Selects by key alone, so it must run before the kind of menu P is added, which has key 1 too
    // and has to stay without a font.
    db.update(tsmmk::pkno == 1, {{tsmmk::tskfont, "Serif,30,"}});
    panel->showFirst(kindsOf({&db}, "M"));
    EXPECT_EQ(panel->slot(1).font().pointSize(), 30);
    addKinds(1, "P");
    panel->showFirst(kindsOf({&db}, "P"));
    EXPECT_EQ(panel->slot(1).font(), plain); // the row's font went with its row
    panel->showFirst(kindsOf({&db}, "M"));
    // Filling the panel with M again first makes sure there are rows, keys and pages for the empty
    // result to clear.
    panel->showFirst(kindsOf({&db}, "none"));
    EXPECT_THAT(panel->shown(), IsEmpty());
    EXPECT_FALSE(panel->showsPagingKeys());
    EXPECT_EQ(panel->paging().total, 0);
    // The slot gives up its row too, so nothing of the kind last shown can be read from it.
    EXPECT_TRUE(panel->slot(1).row().columns().empty());
}

// Menu A has 23 kinds, of which the first two have 30 goods each; menu B has no kinds. The keys of
// the goods tell the kind: 101 to 130 for kind 1 and 201 to 230 for kind 2. Nothing sets showmk,
// so a test of the simple menu has to set it first.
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
    // The host has 10 slots for kinds by default, so 9 of the 23 show and three pages are needed.
    EXPECT_THAT(captions(menu.kinds()), ElementsAre("類1", "類2", "類3", "類4", "類5", "類6", "類7", "類8", "類9"));
    EXPECT_TRUE(menu.kinds().showsPagingKeys());
    EXPECT_EQ(menu.kinds().paging().total, 3);
    // Pressing the menu alone is enough: the first kind is chosen and its goods are loaded, the
    // first with key 100 × 1 + 1.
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
    // 12 slots take 11 goods to a page, so page 3 starts with number 2 × 11 + 1 = 23.
    EXPECT_EQ(captions(menu.goods()).front(), "餐1-23");
    host.press("類2");
    EXPECT_EQ(menu.goods().paging().current, 1);
    EXPECT_EQ(captions(menu.goods()).front(), "餐2-1");
    act([&] { menu.goods().nextKey().click(); });
    // One press leads to page 2, which starts with number 12; a page number kept from the other
    // kind would show here.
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
    // Colours are stored with red in the lowest byte: 255 is red, 65280 green and 16711680 blue.
    // This kind's colour and font serve the goods that bring none.
    db.update(tsmmk::pkno == 1, {{tsmmk::tskcolor, 255}, {tsmmk::tskfont, "Serif,20,B"}});
    db.update(tsmmg::pkno == 101, {{tsmmg::goodno, "G1"}, {tsmmg::tsgbcolor, 65280}});
    // This goods has its own label colour and font, which must win over those of its kind.
    db.update(tsmmg::pkno == 102, {{tsmmg::goodno, "G0"}, {tsmmg::tsgcolor, 16711680}, {tsmmg::tsgfont, "Sans,9,"}});
    db.update(tsmmg::pkno == 103, {{tsmmg::goodno, "none"}, {tsmmg::tsgfont, "NoComma"}});
    // Gives the defaults values that differ from the rows', so that each check below shows where
    // its value came from.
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
    // The first goods has no label colour or font of its own and takes both from its kind; the
    // back colour is its own.
    EXPECT_EQ(goods.slot(1).labelColour(), QColor(Qt::red));
    EXPECT_EQ(goods.slot(1).backColour(), QColor(Qt::green));
    EXPECT_EQ(goods.slot(1).font().family(), "Serif");
    EXPECT_EQ(goods.slot(1).font().pointSize(), 20);
    EXPECT_EQ(goods.slot(2).labelColour(), QColor(Qt::blue));
    // Neither this goods nor its kind stores a back colour, so the default for goods is used.
    EXPECT_EQ(goods.slot(2).backColour(), QColor(Qt::yellow));
    EXPECT_EQ(goods.slot(2).font().family(), "Sans");
    // The text still counts as the row's own: neither the kind's Serif nor the default Mono steps
    // in, and the plain font name remains.
    EXPECT_EQ(goods.slot(3).font().family(), "Noto Sans CJK TC"); // a text without a comma changes nothing
}

TEST_P(MenuPanels, WithoutTheRowStyleEveryButtonTakesTheDefaults)
{
    // Gives the kind a full style, so that the checks would fail if any part of it were still
    // applied.
    db.update(tsmmk::pkno == 1, {{tsmmk::tskcolor, 255}, {tsmmk::tskbcolor, 255}, {tsmmk::tskfont, "Serif,20,"}});
    setup->looks.rowStyle = false;
    setup->looks.fontName = "Noto Sans CJK TC";
    setup->looks.kindBack = Qt::cyan;
    Window host = openHost();
    host.press("午餐");
    const PanelSlot& kind = this->host().full().kinds().slot(1);
    // Black is the label colour of a button when the row's 255, red, is ignored.
    EXPECT_EQ(kind.labelColour(), QColor(Qt::black));
    EXPECT_EQ(kind.backColour(), QColor(Qt::cyan));
    EXPECT_EQ(kind.font().family(), "Noto Sans CJK TC");
}

TEST_P(MenuPanels, AFailedServerReadIsALostChannel)
{
    // A database in which no tables were created, so reading a menu from it fails.
    ScratchDatabase empty{GetParam()};
    Database server{empty.location()};
    setup->server = &server;
    Window host = openHost();
    // Opening the host loads three panels, and each failed read brings its own message to be
    // answered. The names serve only to tell in a failure which one did not come.
    for (const char* panel : {"menus", "simple menus", "tastes"}) {
        SCOPED_TRACE(panel);
        station.expectMessage(LostChannel).ok();
    }
    EXPECT_THAT(this->host().full().menus().shown(), IsEmpty());
    // The setup holds a plain pointer to server, a local of this test, so the windows are closed
    // while it still exists.
    station.closeAll();
}

TEST_P(MenuPanels, TheSimpleMenuListsByIndexAndMarksTheLinesTastes)
{
    // A gets index 2 and C index 1, so C must come first although it is stored later; B has no
    // showmk and stays out.
    db.update(tsmenu::tsmno == "A", {{tsmenu::showmk, 1}, {tsmenu::tindex, "2"}});
    db.save(Row(tsmenu::table,
                {{tsmenu::tsmno, "C"}, {tsmenu::tsmname, "飲料"}, {tsmenu::showmk, 1}, {tsmenu::tindex, "1"}}));
    Rows items;
    for (int item = 1; item <= 11; ++item)
        items.push_back(Row(tsmenui::table, {{tsmenui::tsmno, "C"},
                                             {tsmenui::pkno, item},
                                             {tsmenui::tiindex, item <= 2 ? "0" : "1"},
                                             {tsmenui::goodname, QString("飲%1").arg(13 - item, 2, 10, QChar('0'))},
                                             {tsmenui::saleprice, 30},
                                             {tsmenui::tsgbcolor, 255}}));
    db.insert(items);
    Rows tastes;
    for (int taste = 1; taste <= 9; ++taste)
        tastes.push_back(Row(taste::table, {{taste::tasteno, QString("T%1").arg(taste)},
                                            {taste::taname, QString("味%1").arg(taste)},
                                            {taste::taprice, taste == 9 ? -5 : 10}}));
    db.insert(tastes);
    setup->simpleItemSlots = 12;
    // Switches off the items' own back colours, so the 255 stored above must give way to the
    // yellow default.
    setup->looks.simpleRowBacks = false;
    setup->looks.goodsBack = Qt::yellow;
    setup->looks.fontText = "Mono,11,";
    Window host = openHost();
    // Set when page 1 of the tastes is already shown; it holds the code T9 padded to 10
    // characters, as the marks expect it.
    this->host().lineTastes = ",T9        ";
    SimpleMenu& simple = this->host().simple();
    EXPECT_THAT(captions(simple.menus()), ElementsAre("飲料", "午餐")); // showmk 1 only, by index

    act([&] { simple.menus().slot(1).click(); }); // the full menu has a "飲料" too
    // Equal indexes go by name; 11 items are one page of 12 slots.
    EXPECT_THAT(captions(simple.items()),
                ElementsAre("飲11", "飲12", "飲02", "飲03", "飲04", "飲05", "飲06", "飲07", "飲08", "飲09", "飲10"));
    EXPECT_FALSE(simple.items().showsPagingKeys());
    // The key of 飲11, the first item shown, as 13 - 2 = 11; it is not the lowest key.
    EXPECT_EQ(simple.firstItem(), 2);
    EXPECT_EQ(simple.items().slot(1).backColour(), QColor(Qt::yellow)); // the back colour switched off
    EXPECT_EQ(simple.items().slot(1).font().family(), "Mono");          // the default font text

    // Tastes: 8 slots over 9 tastes, the one on the line ticked on whichever page holds it.
    EXPECT_EQ(simple.tastes().paging().total, 2);
    // Nine tastes in 8 slots go 7 to a page, so T8 and T9 are on the second.
    EXPECT_FALSE(simple.tastes().slot(1).isTicked());
    act([&] { simple.tastes().next(); });
    EXPECT_THAT(captions(simple.tastes()), ElementsAre("味8", "味9"));
    EXPECT_TRUE(simple.tastes().slot(2).isTicked());
    // A taste's extra price carries its sign, so a reduction can be told from a surcharge.
    EXPECT_EQ(simple.tastes().slot(2).priceText(), "-5");
    EXPECT_EQ(simple.tastes().slot(1).priceText(), "+10");
}

TEST_P(MenuPanels, InPictureModeTheSimpleMenusButtonsShowTheirRowsPictures)
{
    // Removes its files when it goes out of scope, after both rounds have read them.
    const QTemporaryDir folder;
    const QString picture = folder.filePath("rice.png");
    // The size alone matters: 40 by 30 is what the slots are asked for below. The format follows
    // from the file's ending.
    QPixmap(40, 30).save(picture);
    db.update(tsmenu::tsmno == "A", {{tsmenu::showmk, 1}, {tsmenu::photopath, picture}});
    db.update(tsmenu::tsmno == "B", {{tsmenu::showmk, 1}});
    db.insert(
        {Row(tsmenui::table,
             {{tsmenui::tsmno, "A"}, {tsmenui::pkno, 1}, {tsmenui::goodname, "雞腿飯"}, {tsmenui::photopath, picture}}),
         Row(tsmenui::table, {{tsmenui::tsmno, "A"},
                              {tsmenui::pkno, 2},
                              {tsmenui::goodname, "排骨飯"},
                              {tsmenui::photopath, folder.filePath("gone.png")}}),
         Row(tsmenui::table, {{tsmenui::tsmno, "A"}, {tsmenui::pkno, 3}, {tsmenui::goodname, "滷肉飯"}})});
    // The looks are changed before each opening, and the host is closed at the end of a round, so
    // the second round starts with a fresh screen.
    for (const bool pictures : {true, false}) {
        setup->looks.simplePictures = pictures;
        Window host = openHost();
        SimpleMenu& simple = this->host().simple();
        act([&] { simple.menus().slot(1).click(); });
        // None has an index, so they go by name and not by key: slot 1 has the missing file, slot
        // 2 no path and slot 3 the real picture.
        ASSERT_THAT(captions(simple.items()), ElementsAre("排骨飯", "滷肉飯", "雞腿飯"));
        EXPECT_EQ(simple.menus().slot(1).picture().size(), pictures ? QSize(40, 30) : QSize(0, 0)) << pictures;
        EXPECT_TRUE(simple.menus().slot(2).picture().isNull());
        // A missing file or none shows no picture.
        EXPECT_TRUE(simple.items().slot(1).picture().isNull());
        EXPECT_TRUE(simple.items().slot(2).picture().isNull());
        EXPECT_EQ(simple.items().slot(3).picture().size(), pictures ? QSize(40, 30) : QSize(0, 0)) << pictures;
        host.shot(pictures ? "simple_menu_pictures" : "simple_menu");
        // The layout is checked in both modes, as pictures take room on the same buttons.
        EXPECT_THAT(layoutFaults(host.screen()), IsEmpty());
        station.closeAll();
    }
}

TEST_P(MenuPanels, ChoiceItemsShowTheirMarksOnEveryPage)
{
    Rows items;
    for (int item = 1; item <= 16; ++item)
        items.push_back(Row(tststgi::table, {{tststgi::gtstno, "SET"},
                                             {tststgi::pkno, item},
                                             {tststgi::line_no, item},
                                             {tststgi::pkgoodname, QString("配%1").arg(item)},
                                             {tststgi::addprice, item == 9 ? 10 : 0}}));
    db.insert(items);
    // The text of choices so far: a comma, the item's key, then the quantity in 5 characters.
    const QString chosen = "," + choiceKey("SET", 9) + "    2";
    const ChoiceMarks marks = [&](const QString& key) -> std::optional<Decimal> {
        const qsizetype at = chosen.indexOf(key);
        // The key is 30 characters wide. Found at 1, it puts the quantity at 31 to 35, where "
        // 2" reads as 2; an item that is not in the text gets no mark.
        return at < 0 ? std::nullopt : Decimal::parse(chosen.mid(at + 30, 5));
    };
    Window host = openHost();
    MenuLooks looks;
    PagedPanel panel(this->host(), 8, 4, menuPanelKind(MenuPanel::SetItems, looks, marks));
    panel.showFirst(setItemsOf({&db}, "SET"));
    EXPECT_FALSE(panel.slot(1).isTicked());
    panel.next();
    // 16 items in 8 slots go 7 to a page: 1 to 7, 8 to 14 and then 15 and 16.
    EXPECT_THAT(captions(panel), ElementsAre("配8", "配9", "配10", "配11", "配12", "配13", "配14"));
    EXPECT_TRUE(panel.slot(2).isTicked());
    // The number behind the mark becomes the note, while an unmarked item's note stays empty.
    EXPECT_EQ(panel.slot(2).note(), "X2");
    EXPECT_EQ(panel.slot(2).priceText(), "+10");
    EXPECT_FALSE(panel.slot(3).isTicked());
    EXPECT_EQ(panel.slot(3).note(), "");
    panel.next();
    EXPECT_THAT(captions(panel), ElementsAre("配15", "配16"));
}

TEST_P(MenuPanels, GroupPanelsKeepTheirLookGoingBack)
{
    MenuLooks looks;
    looks.kindBack = Qt::cyan;
    Rows groups;
    for (int group = 1; group <= 5; ++group)
        groups.push_back(Row(tsmmgp::table, {{tsmmgp::tsmno, "A"},
                                             {tsmmgp::kpkno, 1},
                                             {tsmmgp::gpkno, 101},
                                             {tsmmgp::line_no, group},
                                             {tsmmgp::gtstno, QString("G%1").arg(group)},
                                             {tsmmgp::pkname, QString("組%1").arg(group)}}));
    db.insert(groups);
    Window host = openHost();
    // Five groups in 3 slots go 2 to a page, so there is a page to go on to and come back from.
    PagedPanel panel(this->host(), 3, 3, menuPanelKind(MenuPanel::SetGroups, looks));
    panel.showFirst(setGroupsOf({&db}, {"A", 1, 101}));
    panel.next();
    panel.slot(1).setColours(Qt::red, Qt::green); // as a host's own fill might leave it
    panel.previous();
    // Going back puts in the first page's captions but leaves the colours as they were; going on
    // applies the look again, so cyan returns below.
    EXPECT_EQ(panel.slot(1).backColour(), QColor(Qt::green));
    EXPECT_EQ(captions(panel).front(), "組1");
    panel.next();
    EXPECT_EQ(panel.slot(1).backColour(), QColor(Qt::cyan));
}

TEST_P(MenuPanels, ATasteGroupShowsItsItemsTickedByTheChoicesSoFar)
{
    db.save(Row(tstst::table, {{tstst::gtstno, "SWEET"}, {tstst::gtstname, "甜度"}}));
    db.save(Row(tsmmgt::table, {{tsmmgt::tsmno, "A"},
                                {tsmmgt::kpkno, 1},
                                {tsmmgt::gpkno, 101},
                                {tsmmgt::line_no, 1},
                                {tsmmgt::gtstno, "SWEET"}}));
    // No tstst row is stored for this code, so the group has a button but nothing to take a
    // caption from.
    db.save(Row(tsmmgt::table, {{tsmmgt::tsmno, "A"},
                                {tsmmgt::kpkno, 1},
                                {tsmmgt::gpkno, 101},
                                {tsmmgt::line_no, 2},
                                {tsmmgt::gtstno, "NONE"}}));
    // A group of the kind and not of one goods: the row has no gpkno.
    db.save(
        Row(tsmmkt::table, {{tsmmkt::tsmno, "A"}, {tsmmkt::kpkno, 1}, {tsmmkt::line_no, 1}, {tsmmkt::gtstno, "ICE"}}));
    for (int item = 1; item <= 3; ++item)
        db.save(Row(tststm::table, {{tststm::gtstno, "SWEET"},
                                    {tststm::pkno, 10 + item},
                                    {tststm::line_no, item},
                                    {tststm::tstname, QString("甜%1").arg(item)},
                                    {tststm::addprice, item == 2 ? 5 : 0}}));
    // Marks item 12, which is the second of the three by its place.
    const QString chosen = "," + choiceKey("SWEET", 12);
    Window host = openHost();
    ChoiceGroups tastes(this->host(), setup->looks, ChoiceGroups::Of::Tastes, 4, 6, 3, [&](const QString& key) {
        // A value of 0 is enough for a tick; here it says that the item is chosen, not how often.
        return chosen.contains(key) ? std::optional<Decimal>(0) : std::nullopt;
    });
    tastes.showGroups(this->host().data(), {"A", 1, 101});
    EXPECT_THAT(captions(tastes.groups()), ElementsAre("甜度", "")); // a group without its row has no caption
    // With false the groups of the kind are shown instead of those of the goods; ICE has no tstst
    // row either, so its caption is empty.
    tastes.showGroups(this->host().data(), {"A", 1, 101}, false);
    EXPECT_THAT(captions(tastes.groups()), ElementsAre(""));
    EXPECT_EQ(tastes.groups().slot(1).row()[tsmmkt::gtstno], "ICE");

    tastes.chooseGroup(this->host().data(), "SWEET");
    EXPECT_EQ(tastes.group(), "SWEET");
    // The items' keys are 10 + item, so the first one shown has key 11 and not 1.
    EXPECT_EQ(tastes.firstItem(), 11);
    EXPECT_THAT(captions(tastes.items()), ElementsAre("甜1", "甜2", "甜3"));
    EXPECT_FALSE(tastes.items().slot(1).isTicked());
    EXPECT_TRUE(tastes.items().slot(2).isTicked());
    EXPECT_EQ(tastes.items().slot(2).priceText(), "+5");
}

TEST_P(MenuPanels, TheSimpleMenusKeysSpeakEnglishInEnglishMode)
{
    setup->looks.english = true;
    // showmk puts a button on the simple menus panel, and its font gives English mode something to
    // override.
    db.update(tsmenu::tsmno == "A", {{tsmenu::showmk, 1}, {tsmenu::tsmfont, "Mono,11,"}});
    openHost();
    EXPECT_EQ(host().simple().items().previousKey().text(), "PgUp");
    EXPECT_EQ(host().simple().tastes().nextKey().text(), "PgDn");
    EXPECT_EQ(host().simple().tastes().nextKey().font().family(), "Arial");
    EXPECT_TRUE(host().simple().tastes().nextKey().font().bold());
    // The full menu's keys keep their Chinese text, since English mode reaches the simple menu and
    // the choice panels but not this one.
    EXPECT_EQ(host().full().goods().nextKey().text(), "下頁");
    // The simple menu's buttons too, whatever font their rows bring.
    ASSERT_FALSE(host().simple().menus().shown().empty());
    EXPECT_EQ(host().simple().menus().shown().front()->font().family(), "Arial");
    EXPECT_NE(host().full().goods().nextKey().font().family(), "Arial");
    // The choice, size and flavour buttons too, whatever font their rows name; the full menu keeps its fonts.
    const QString font = "標楷體,14";
    // One row for each kind of panel that must turn to Arial. Those with a font column name
    // another font there; the size row names none and tests the default.
    const std::pair<MenuPanel, Row> rows[] = {
        {MenuPanel::SimpleMenus, Row(tsmenu::table, {{tsmenu::tsmfont, font}})},
        {MenuPanel::SimpleItems, Row(tsmenui::table, {{tsmenui::tsgfont, font}})},
        {MenuPanel::Tastes, Row(taste::table, {{taste::tstfont, font}})},
        {MenuPanel::TasteItems, Row(tststm::table, {{tststm::gfontname, font}})},
        {MenuPanel::SetItems, Row(tststgi::table, {{tststgi::gfontname, font}})},
        {MenuPanel::Sizes, Row(tsmmgs::table)},
    };
    for (const auto& [panel, row] : rows) {
        // Asks the panel kind for its looks directly, without a window: cleared is the look
        // without a row, look(row) the one a row brings.
        const PagedPanel::Kind kind = menuPanelKind(panel, setup->looks);
        EXPECT_EQ(kind.cleared.fontName, "Arial") << int(panel);
        // A font text starts with the family name up to the first comma, so that part is compared
        // and the size is left open.
        EXPECT_EQ(kind.look(row).font.section(',', 0, 0), "Arial") << int(panel);
    }
    EXPECT_NE(menuPanelKind(MenuPanel::Goods, setup->looks).cleared.fontName, "Arial");
}

} // namespace
} // namespace kevra
