#pragma once

#include "shell/criteria.h"

/// The boxes of the purchasing reports, under the names by which the layouts print them.
namespace kevra::purchaseCriteria {

inline constexpr const auto& firstDate = criterion::period.first;
inline constexpr const auto& lastDate = criterion::period.last;
inline constexpr const auto& firstSupplier = criterion::suppliers.first;
inline constexpr const auto& lastSupplier = criterion::suppliers.last;
inline constexpr const auto& firstItem = criterion::items.first;
inline constexpr const auto& lastItem = criterion::items.last;
inline constexpr auto month = inp::monthsec.as("lcMonthsec");
/// A PaymentListing.
inline constexpr auto listing = intField("lnOpkey");

} // namespace kevra::purchaseCriteria
