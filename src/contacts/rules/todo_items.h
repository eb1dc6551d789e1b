#pragma once

#include "schema/tables.h"
#include "store/query.h"

namespace kevra {

class Database;

/// The filters of the open to-do items.
namespace toDoFilters {
constexpr auto handler = wkmsg::salesno.as("lcSalesno");
constexpr auto subject = textField("lcWksub", 40);
constexpr auto category = textField("lcKindno", 30);
/// Exactly this many days old; 0 for any age.
constexpr auto days = intField("lnDays", 4);
constexpr auto today = dateField("ldToday");
} // namespace toDoFilters

/// The items not yet closed that pass every filter the criteria hold, oldest first.
Query openToDoItems(const Row& criteria, QDate today);

/// The 19 fields that following an item up may change: never its number or when it was created.
std::vector<std::pair<Column, Value>> toDoHandling(const Row& item);

} // namespace kevra
