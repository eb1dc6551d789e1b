#pragma once

#include "framework/forms/registry.h"

namespace kevra {

/// The windows of the income and expense cash book.
void registerCashbook(Registry& registry);

} // namespace kevra
