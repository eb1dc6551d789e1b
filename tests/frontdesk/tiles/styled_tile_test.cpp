/*
 * Checks the styled tile first as a bare widget, by its colour, font and visible parts, and then
 * as a touch on the sale. The second half stores the same goods in the host's and the server's
 * tables and runs styledTile() in either mode, while host callbacks count the unit choices and
 * quantity entries it asks for.
 */
#include "driver/window.h"
#include "frontdesk/tiles/styled_tile.h"
#include "frontdesk/tiles/tile_host.h"
#include "frontdesk/tiles/unit_tile.h"

#include <QTest>
#include <QtWidgets>

namespace kevra {
namespace {

TEST(StyledTiles, ShowTheirColourAndTheNameInTheHostsFont)
{
    QStringList touched;
    StyledTile tile([&](const QString& code) { touched << code; });
    tile.resize(160, 90);
    auto* label = tile.findChild<QLabel*>();
    const QList<QLineEdit*> boxes{tile.findChild<QLineEdit*>("price"), tile.findChild<QLineEdit*>("name")};
    // Kept so that the later item without a font size can be seen to bring the designed size back.
    const int designed = label->font().pointSize();
    EXPECT_EQ(tile.palette().color(QPalette::Window), QColor(184, 225, 245)); // the colour left as it comes

    // The first flag is for the name box and the second for the price box.
    tile.setShown(false, true);
    tile.setItem({.code = "A",
                  .name = "奶茶",
                  .price = 0,
                  .colour = 255 + 256 * 128,
                  .fontSize = "16",
                  .fontFace = "Noto Sans CJK TC"},
                 0);
    // The colour number holds red in its lowest byte, then green, then blue: 255 + 256 * 128 gives
    // (255, 128, 0), and 65536 * 255 below gives pure blue.
    EXPECT_EQ(tile.palette().color(QPalette::Window), QColor(255, 128, 0));
    EXPECT_EQ(label->font().pointSize(), 16);
    EXPECT_EQ(label->font().family(), "Noto Sans CJK TC");
    // The tile itself is never shown, so visibility is asked relative to it; isVisible() would be
    // false for every part.
    EXPECT_TRUE(label->isVisibleTo(&tile));
    EXPECT_TRUE(boxes[0]->isVisibleTo(&tile)) << "a price of 0 is shown too";
    EXPECT_FALSE(boxes[1]->isVisibleTo(&tile));
    saveShot(tile.grab().toImage(), "tiles/styled");
    tile.setShown(true, false);
    EXPECT_FALSE(boxes[0]->isVisibleTo(&tile));
    EXPECT_TRUE(boxes[1]->isVisibleTo(&tile));
    QTest::mouseClick(&tile, Qt::LeftButton);

    tile.setItem({.code = " ", .name = "奶茶", .colour = 65536 * 255}, 0);
    EXPECT_EQ(label->font().pointSize(), designed);
    EXPECT_EQ(tile.palette().color(QPalette::Window), QColor(0, 0, 255));
    // A blank code hides the name box too, although the flags still ask for it.
    for (QWidget* part : std::initializer_list<QWidget*>{label, boxes[0], boxes[1]})
        EXPECT_FALSE(part->isVisibleTo(&tile));
    QTest::mouseClick(&tile, Qt::LeftButton);
    EXPECT_EQ(touched, QStringList{"A"});
}

// From here on StyledTile means this fixture and hides the widget of the same name, so the test
// that builds the widget has to stand above it.
class StyledTile : public TileHostTest {
protected:
    StyledTile()
    {
        for (bool server : {false, true}) {
            // The promprice of 1, valid until 2030, is a lure: BASE must still sell at 10.
            addGoods({{sale::goods::goodno, "BASE"},
                      {sale::goods::unit, "個"},
                      {sale::goods::listprice, 10},
                      {sale::goods::quantity, 5},
                      {sale::goods::safeqty, 5},
                      {sale::goods::promprice, 1},
                      {sale::goods::epdate, QDate(2030, 1, 1)}},
                     server);
            addGoods({{sale::goods::goodno, "W"}, {sale::goods::listprice, 50}, {sale::goods::weightmk, 1}}, server);
        }
        // Only the host's own goods know the box.
        addGoods({{sale::goods::goodno, "BOX"}, {sale::goods::pgoodno, "BASE"}, {sale::goods::pqty, 12}});
        // Notes how many units were offered and picks BASE, so the touch goes on as it would after
        // a choice.
        host.lookpgood = [this](const Rows& units, const QString&) {
            offered << units.size();
            return QString("BASE");
        };
        host.shape64 = [this] { ++styledEntries; };
        marks.set({'7', 310}, "1");
    }
    bool touch(const QString& code, bool server = false)
    {
        return TileHostTest::touch(styledTile(server), code, server);
    }

    QList<int> offered;
    int styledEntries = 0;
};
ON_BOTH_ENGINES(StyledTile);

TEST_P(StyledTile, WarnsOfTheSafetyStockAfterAWriteAndAMerge)
{
    decimals.quantity = 1;
    EXPECT_TRUE(touch("BASE"));
    marks.set({'6', 34}, "1");
    EXPECT_TRUE(touch("BASE"));
    // No dated promotion; no line amount in either mode.
    EXPECT_TRUE(touch("BASE", true));
    // The stock of 5 falls by the whole merged line and not by the last touch: 4, 3, then 2. The
    // third touch runs in server mode and still raises the same line.
    EXPECT_EQ(told, QStringList({"注意!銷售後庫存量: 4.0 將小於安全庫存", "注意!銷售後庫存量: 3.0 將小於安全庫存",
                                 "注意!銷售後庫存量: 2.0 將小於安全庫存"}));
    EXPECT_EQ(lines({sale::opitem::tradeqty, sale::opitem::wtradeqty, sale::opitem::saleprice, sale::opitem::gamount}),
              "3 3 10 0");
}

TEST_P(StyledTile, TheUnitListComesFromTheHostsOwnGoodsInBothModes)
{
    marks.set({'7', 66}, "1");
    EXPECT_TRUE(touch("BASE"));
    EXPECT_TRUE(touch("BASE", true));
    marks.set({'6', 348}, "0");
    // BOX exists only among the host's goods, so a count of 2 in server mode means that the list
    // was read there.
    EXPECT_EQ(offered, QList<int>({2, 2}));
}

TEST_P(StyledTile, TheTouchedLineIsCurrentAndItsOwnQuantityEntryFollows)
{
    marks.set({'6', 33}, "1");
    marks.set({'6', 34}, "1");
    marks.set({'0', 172}, "1");
    marks.set({'0', 173}, "0");
    marks.set({'0', 183}, "1"); // not read by this tile
    // There is one answer for two touches of W, so the second weighing has nothing left to add.
    scale.answers = {"2"};
    EXPECT_TRUE(touch("BASE"));
    EXPECT_TRUE(touch("W"));
    EXPECT_TRUE(touch("BASE"));
    EXPECT_EQ(host.current, 0) << "the line raised";
    EXPECT_TRUE(touch("W")); // the scale gives 0 now: the merge adds nothing, the raised line stays current
    EXPECT_EQ(host.current, 1);
    EXPECT_EQ(lines({sale::opitem::goodno, sale::opitem::tradeqty}), "BASE 2 | W 2");
    EXPECT_TRUE(touch("nothing"));
    EXPECT_EQ(host.current, 1);
    // Five touches, five entries: the merge that added nothing and the code that found nothing
    // count as well.
    EXPECT_EQ(styledEntries, 5);
    EXPECT_EQ(quantityEntries, 0);
}

} // namespace
} // namespace kevra
