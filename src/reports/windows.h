/*
 * Declares the one call that registers the report windows.
 */
#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerReports(Registry& registry);

} // namespace kevra
