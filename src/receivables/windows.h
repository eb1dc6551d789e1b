/*
 * The single entry point for registering the receivables windows and prints.
 */
#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerReceivables(Registry& registry);

} // namespace kevra
