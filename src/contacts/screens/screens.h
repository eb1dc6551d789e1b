#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerToDoScreens(Registry& registry);
void registerToDoPickers(Registry& registry);

} // namespace kevra
