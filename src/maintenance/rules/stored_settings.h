#pragma once

#include "shell/context.h"

namespace kevra {

/// The file first, so that settings which could not be saved do not take effect either.
inline void storeSettings(Context& context, const Settings& changed)
{
    changed.save();
    context.settings = changed;
}

} // namespace kevra
