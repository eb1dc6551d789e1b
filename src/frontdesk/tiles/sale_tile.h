#pragma once

#include "frontdesk/tiles/tile_pipeline.h"

// The base sale tile `thobj` and its twin on the database server `thobjs`: price breaks, parts lists, timed and
// quantity promotions on top of the shared stages.

namespace kevra {

const SaleTileProfile& thobj();
const SaleTileProfile& thobjs();

/// The whole part of (counted ÷ required) times the add-on quantity: what a quantity promotion offers.
Decimal addOnsOffered(const Decimal& counted, const Decimal& required, const Decimal& addOnQuantity);

} // namespace kevra
