#pragma once

#include "frontdesk/tiles/tile_pipeline.h"

// The currency and tax sale tile `thobjtax`: list price, also in the sale's currency, and tax by receipt type.

namespace kevra {

const SaleTileProfile& thobjtax();

} // namespace kevra
