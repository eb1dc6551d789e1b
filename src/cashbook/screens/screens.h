#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerCashItems(Registry& registry);
void registerVoucherScreen(Registry& registry);
void registerVoucherPickers(Registry& registry);
void registerCashReports(Registry& registry);

} // namespace kevra
