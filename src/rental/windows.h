/*
 * Declares the one call that adds the rental windows to a registry.
 */
#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerRental(Registry& registry);

} // namespace kevra
