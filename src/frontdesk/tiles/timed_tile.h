#pragma once

#include "frontdesk/tiles/tile_pipeline.h"

namespace kevra {

/// The timed-goods tile: goods sold by the time they stand for, one line a touch; the host's quantity box shows
/// the sale's total time and its hours beside it.
const SaleTileProfile& timedTile();

/// What a timed tile shows of its goods: the minutes as a whole number, and the price; blanks for 0.
QString minutesShown(const Decimal& minutes);
QString priceShown(const Decimal& price, int priceDecimals);

namespace stage {
/// The tile's code is the goods number, never a barcode.
void codeAsGoodsNumber(TileTouch& touch);
/// Goods out of use end the touch.
void goodsInUse(TileTouch& touch);
void timePerUnit(TileTouch& touch);
void timeTotals(TileTouch& touch);
/// The second screen's customer, and the time of each line.
void timedSecondScreen(TileTouch& touch);
} // namespace stage

} // namespace kevra
