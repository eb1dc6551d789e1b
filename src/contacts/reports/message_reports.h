#pragma once

#include "report/engine/report.h"
#include "schema/tables.h"

namespace kevra {

class Context;

/// The criteria of the prints of phone messages.
namespace messagePeriod {
constexpr auto number = svevent::tradeno.as("lcTradeno");
constexpr auto firstDay = dateField("ldBdate");
constexpr auto lastDay = dateField("ldEdate");
constexpr auto customer = svevent::ctmno.as("lcCtmno");
constexpr auto name = svevent::ctmname.as("lcCtmname");
constexpr auto staff = svevent::salesno.as("lcSalesno");
/// 1 closed, 2 open, 3 all.
constexpr auto state = intField("lnType");
enum class State { Closed = 1, Open, All };
} // namespace messagePeriod

/// The one message of that number; no row when there is none.
Report messagePrint(Context& context, const Row& criteria);
/// The messages dated within the period, by date, of exactly that caller name and staff when given.
Report messagesOfPeriod(Context& context, const Row& criteria);

} // namespace kevra
