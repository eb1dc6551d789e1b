#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerCashier(Registry& registry);
void registerPayment(Registry& registry);
void registerCashierKeypads(Registry& registry);

} // namespace kevra
