#pragma once

#include "framework/forms/registry.h"

namespace kevra {

/// The windows of invoices, front-desk staff, the cashier and the touch library.
void registerFrontDesk(Registry& registry);

} // namespace kevra
