#pragma once

#include "schema/tables.h"

/// The boxes of the cash-book reports, under the names by which the layouts print them. Each report names its
/// period and item range in its own way.
namespace kevra::cashCriteria {

inline constexpr auto firstDate = dateField("dBdate");
inline constexpr auto lastDate = dateField("dEdate");
inline constexpr auto firstItem = costi::itemno.as("cBitemno");
inline constexpr auto lastItem = costi::itemno.as("cEitemno");
inline constexpr auto customer = ctm::ctmno.as("cctmno");
inline constexpr auto customerName = ctm::ctmname.as("cCtmname");
inline constexpr auto goodsItem = goods::goodno.as("cGoodno");
inline constexpr auto goodsName = goods::goodname.as("cGoodname");
inline constexpr auto lessor = renter::renno.as("lcRenno");

// The totals per item.
inline constexpr auto totalsFirstDate = dateField("cBeginno");
inline constexpr auto totalsLastDate = dateField("cEndno");
inline constexpr auto totalsFirstItem = costi::itemno.as("cBeginno1");
inline constexpr auto totalsLastItem = costi::itemno.as("cEndno1");

// The cash book and the daily cash book.
inline constexpr auto bookFirstDate = dateField("xBeginno");
inline constexpr auto bookLastDate = dateField("xEndno");

/// As typed: a year of the Republic where the dates are so written.
inline constexpr auto year = intField("lnYear", 4);

/// The voucher that its screen prints.
inline constexpr auto voucher = cash::tradeno.as("ctradeno");

} // namespace kevra::cashCriteria
