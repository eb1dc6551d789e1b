#pragma once

#include "schema/tables.h"

/// The boxes of the purchasing reports, under the names by which the layouts print them.
namespace kevra::purchaseCriteria {

inline constexpr auto firstDate = dateField("ldBdate");
inline constexpr auto lastDate = dateField("ldEdate");
inline constexpr auto firstSupplier = sup::supno.as("lcBsupno");
inline constexpr auto lastSupplier = sup::supno.as("lcEsupno");
inline constexpr auto firstItem = goods::goodno.as("lcBgoodno");
inline constexpr auto lastItem = goods::goodno.as("lcEgoodno");
inline constexpr auto month = inp::monthsec.as("lcMonthsec");
/// A PaymentListing.
inline constexpr auto listing = intField("lnOpkey");

} // namespace kevra::purchaseCriteria
