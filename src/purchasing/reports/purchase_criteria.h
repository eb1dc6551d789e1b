#pragma once

#include "shell/criteria.h"

/// The boxes of the purchasing reports besides the shared ones, under the names by which the layouts print them.
namespace kevra::criterion {

inline constexpr auto month = inp::monthsec.as("lcMonthsec");
/// A PaymentListing.
inline constexpr auto listing = intField("lnOpkey");

} // namespace kevra::criterion
