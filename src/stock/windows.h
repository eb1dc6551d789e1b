#pragma once

#include "framework/forms/registry.h"

namespace kevra {

/// The windows of the stock ledger and stocktaking.
void registerStock(Registry& registry);

} // namespace kevra
