/*
 * Declares four functions that each take the registry and cover one stocktaking part.
 */
#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerStocktakingScreen(Registry& registry);
void registerCountImport(Registry& registry);
void registerStocktakingPickers(Registry& registry);
void registerStocktakingPrint(Registry& registry);

} // namespace kevra
