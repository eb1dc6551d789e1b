#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerCodeTables(Registry& registry);
void registerCodePickers(Registry& registry);
void registerStaffScreen(Registry& registry);
void registerStaffPickers(Registry& registry);
void registerCustomerPickers(Registry& registry);
void registerCustomerPrints(Registry& registry);
void registerSupplierPickers(Registry& registry);
void registerLessorPickers(Registry& registry);
void registerPictureZooms(Registry& registry);

} // namespace kevra
