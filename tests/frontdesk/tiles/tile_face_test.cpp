#include "frontdesk/tiles/tile_face.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace kevra {
namespace {

TEST(TileFace, TheRefreshRuleShowsPictureOrNamePriceAndNameBox)
{
    QTemporaryFile picture;
    ASSERT_TRUE(picture.open());
    const TileFace hidden{false, false, false, false, false, false, {}};
    struct Case {
        const char* code;
        QString path;
        int price;
        bool pictures, prices;
        RefreshRule rule;
        TileFace before;
        TileFace after;
    };
    const Case cases[] = {
        // An empty tile shows only its touch area.
        {" ", {}, 5, false, true, RefreshRule::Family, {}, hidden},
        // The cashier's way: name label and price box, a price of 0 shown too.
        {"A", {}, 0, false, true, RefreshRule::Family, hidden, {false, true, true, true, false, false, {}}},
        // Pictures on: the picture and the name box; a missing file hides the picture.
        {"A",
         picture.fileName(),
         9,
         true,
         false,
         RefreshRule::Family,
         hidden,
         {true, false, false, false, true, true, picture.fileName()}},
        {"A", "/nowhere.png", 9, true, true, RefreshRule::Family, {}, {false, false, true, true, true, true, {}}},
        // The base sale tile leaves the price text of a price of 0 as it was.
        {"A", {}, 0, false, true, RefreshRule::KeepsZeroPrice, hidden, {false, true, true, false, false, false, {}}},
        {"A", {}, 0, false, true, RefreshRule::Family, hidden, {false, true, true, true, false, false, {}}},
        {"A", {}, 3, false, true, RefreshRule::KeepsZeroPrice, hidden, {false, true, true, true, false, false, {}}},
    };
    for (const Case& each : cases) {
        TileShown tile{.pgoodno = each.code, .pgoodname = "鷹架", .ppath = each.path, .pprice = each.price};
        const TileFace parts = refreshTile(tile, each.pictures, each.prices, each.before, each.rule);
        EXPECT_EQ(parts, each.after) << each.code << " " << each.price << " " << int(each.rule);
        EXPECT_EQ(tile.pshowname, each.pictures);
        EXPECT_EQ(tile.pshowpri, each.prices);
    }
}

} // namespace
} // namespace kevra
