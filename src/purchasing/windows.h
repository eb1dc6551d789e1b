/*
 * Declares the single call that registers the purchasing windows.
 */
#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerPurchasing(Registry& registry);

} // namespace kevra
