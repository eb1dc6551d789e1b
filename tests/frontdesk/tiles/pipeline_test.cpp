/*
 * Runs a minimal tile profile, put together from the basic stages in order, through three touches.
 * Two find goods and one does not, and the lines, keys, totals and messages are checked after the
 * last.
 */
#include "frontdesk/tiles/tile_host.h"

namespace kevra {
namespace {

class TilePipeline : public TileHostTest {};
ON_BOTH_ENGINES(TilePipeline);

/// The smallest tile: goods by code or barcode at their list price, one line a touch.
const SaleTileProfile& plainTile()
{
    static const SaleTileProfile profile{
        .name = "plain",
        .stages = {{stage::tileCode},
                   {stage::itemLookup},
                   {stage::itemData},
                   {stage::priceRules},
                   {stage::lineWrite},
                   {stage::totals, true},
                   {stage::tax, true},
                   {stage::currentLine, true}},
    };
    return profile;
}

TEST_P(TilePipeline, EachTouchAppendsALineWithTheNextKeyAndTheTotalsFollow)
{
    addGoods({{sale::goods::goodno, "A"},
              {sale::goods::gbarcode, "B"},
              {sale::goods::goodname, "鷹架"},
              {sale::goods::listprice, 100}});
    addGoods({{sale::goods::goodno, "B"}, {sale::goods::listprice, 30}});
    host.getkey11 = "三聯";
    // The spaces around the code must not prevent the match.
    EXPECT_TRUE(touch(plainTile(), " A "));
    // "B" is both the barcode of A and the code of other goods. The code wins, so the line costs
    // 30.
    EXPECT_TRUE(touch(plainTile(), "B"));
    EXPECT_TRUE(touch(plainTile(), "nothing"));
    EXPECT_EQ(lines({sale::opitem::line_no, sale::opitem::goodno, sale::opitem::pkno, sale::opitem::saleprice}),
              "1 A 1 100 | 2 B 2 30");
    EXPECT_EQ(told, QStringList{"無此貨品,請重新輸入"});
    EXPECT_EQ(host.getkey6, 130);
    // 5 percent of 130 is 6.5, rounded up to 7.
    EXPECT_EQ(host.getkey7, 7);
    EXPECT_EQ(host.stextbox3, 137);
    EXPECT_EQ(host.current, 1);
    EXPECT_EQ(host.stextbox8.number(), 2);
    // The grid is refreshed for the touch that found nothing as well.
    EXPECT_EQ(gridRefreshes, 3);
}

} // namespace
} // namespace kevra
