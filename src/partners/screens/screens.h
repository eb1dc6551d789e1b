#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerCodeTables(Registry& registry);
void registerStaffScreen(Registry& registry);
void registerStaffPickers(Registry& registry);
void registerCustomerPrints(Registry& registry);

} // namespace kevra
