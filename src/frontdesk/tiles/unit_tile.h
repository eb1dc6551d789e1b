#pragma once

#include "frontdesk/tiles/tile_pipeline.h"

namespace kevra {

/// The unit list that the host's unit picker shows: the goods touched and its unit variants, each with the unit of
/// the goods touched as `ounit`.
namespace unitlist {
constexpr auto ounit = textField("ounit", 4);
}

/// The unit-choice sale tile: the goods or one of its unit variants, priced by one of four rules and a dated
/// promotion, merged or appended, weighed, with commission shares and, on the server, a headcount. A host in server
/// mode touches with the server's profile.
const SaleTileProfile& unitChoiceTile(bool server);

/// The same tile in its styled dress: the unit list always from the host's own goods, no dated promotion, and a
/// warning when a sale would take the stock below its safety level.
const SaleTileProfile& styledTile(bool server);

namespace stage {
/// The unit picker, offered when the goods has unit variants.
void unitChoice(TileTouch& touch);
/// The styled tile's: switched by one position in both modes and listed from the host's own goods.
void styledUnitChoice(TileTouch& touch);
/// A promotion price of the goods whose dates hold today, on the host's own goods.
void datedPromotion(TileTouch& touch);
/// The goods's commission shares onto the line the touch wrote.
void commissionRates(TileTouch& touch);
} // namespace stage

} // namespace kevra
