#pragma once

#include "frontdesk/tiles/tile_pipeline.h"

namespace kevra {

/// The points tile: goods at their list price that earn points or cost them, one line a touch; the host's quantity
/// box shows the sale's net points. Goods sold once a day warn when the customer's stored sales of the sale's date
/// hold them already.
const SaleTileProfile& pointsTile();

/// The points a tile shows, with the quantity decimals; a blank for 0.
QString pointsShown(const Decimal& points, int quantityDecimals);

namespace stage {
/// The goods's signed points per unit, and its parent goods, onto the line written.
void pointsPerUnit(TileTouch& touch);
void onceADay(TileTouch& touch);
void pointTotals(TileTouch& touch);
} // namespace stage

} // namespace kevra
