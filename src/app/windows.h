#pragma once

#include "framework/forms/registry.h"

namespace kevra {

/// Every window of every area.
Registry allWindows();

} // namespace kevra
