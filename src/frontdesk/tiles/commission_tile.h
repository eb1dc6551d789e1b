#pragma once

#include "frontdesk/tiles/tile_pipeline.h"

// The commission-split sale tile `thobjps`: staff shares from the goods, combination goods through the host's form,
// a headcount for tickets on the server, and a second screen kept line by line.

namespace kevra {

const SaleTileProfile& thobjps();

/// The touched line takes the headcount the host's form answers, for ticket goods on the server when 5/123 is "1".
void askHeadcount(TileTouch& touch);

} // namespace kevra
