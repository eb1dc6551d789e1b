#pragma once

#include "shell/context.h"

namespace kevra {

/// Each line followed by the whole `goods` row of its item, which is empty where the item is gone. Where both have a
/// field of one name, a layout reads the item's as `goods.unit`. Costs are 0 for a user who may not see them.
Rows withItems(Context& context, const Rows& lines);

} // namespace kevra
