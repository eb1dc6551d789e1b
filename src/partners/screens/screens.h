/*
 * Declares the functions that put the partner windows into the Registry. Windows open one another
 * by registered name, as the staff screen does with "photospg", so a renamed window must be
 * renamed in its callers too.
 */
#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerCodeTables(Registry& registry);
void registerCodePickers(Registry& registry);
void registerStaffScreen(Registry& registry);
void registerStaffPickers(Registry& registry);
void registerCustomerScreen(Registry& registry);
void registerCustomerPages(Registry& registry);
void registerCustomerPickers(Registry& registry);
void registerSupplierScreen(Registry& registry);
void registerSupplierPickers(Registry& registry);
void registerLessorScreen(Registry& registry);
void registerLessorPickers(Registry& registry);
void registerPartnerPrints(Registry& registry);
void registerMailingScreen(Registry& registry);
void registerPictureZooms(Registry& registry);

} // namespace kevra
