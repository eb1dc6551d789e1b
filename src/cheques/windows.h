#pragma once

#include "framework/forms/registry.h"

namespace kevra {

/// The windows of cheques and bank accounts.
void registerCheques(Registry& registry);

} // namespace kevra
