#pragma once

#include "framework/forms/registry.h"

namespace kevra {

/// The windows that the framework itself opens by name.
void registerFramework(Registry& registry);

} // namespace kevra
