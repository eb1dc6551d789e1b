#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerPartners(Registry& registry);

} // namespace kevra
