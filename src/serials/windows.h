#pragma once

#include "framework/forms/registry.h"

namespace kevra {

/// The windows of serial numbers and warranty.
void registerSerials(Registry& registry);

} // namespace kevra
