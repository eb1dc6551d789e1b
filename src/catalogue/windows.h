/*
 * Declares the single call that registers the catalogue's windows.
 */
#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerCatalogue(Registry& registry);

} // namespace kevra
