#pragma once

#include "framework/pickers/pickers.h"

namespace kevra {

/// Runs the query window of a master screen that goes to its first record when a search ends without a choice.
/// Answers the key to go to, which then is blank; only a cancelled window answers nothing.
std::optional<QString> inquireOrRewind(const Opening& opening, Inquiry inquiry);

} // namespace kevra
