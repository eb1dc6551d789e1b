/*
 * Declares the single call that registers the maintenance windows.
 */
#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerMaintenance(Registry& registry);

} // namespace kevra
