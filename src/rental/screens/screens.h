/*
 * Declares the functions by which each group of rental screens, pickers and prints adds its
 * windows to the registry; registerRental calls them all.
 */
#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerContractScreen(Registry& registry);
void registerAttachmentWindow(Registry& registry);
void registerIssueScreen(Registry& registry);
void registerReturnScreen(Registry& registry);
void registerDocumentPickers(Registry& registry);
void registerBringInPickers(Registry& registry);
void registerRentalCodePickers(Registry& registry);
void registerRentalPrints(Registry& registry);

} // namespace kevra
