#pragma once

#include "report/engine/report.h"
#include "schema/tables.h"

namespace kevra {

class Context;

/// The criteria of the period list of to-do items.
namespace toDoPeriod {
constexpr auto firstDay = dateField("ldBdate");
constexpr auto lastDay = dateField("ldEdate");
constexpr auto handler = wkmsg::salesno.as("lcSalesno");
constexpr auto subject = textField("lcWksub", 40);
/// The handler's name, for the layout.
constexpr auto handlerName = sales::salesname.as("salesname");
constexpr auto creatorName = sales::salesname.as("tsalesname");
} // namespace toDoPeriod

/// The items created within the period, in the order of their dates as the date setting writes them.
Report toDoItemsOfPeriod(Context& context, const Row& criteria);

} // namespace kevra
