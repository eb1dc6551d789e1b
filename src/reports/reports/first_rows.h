#pragma once

#include "report/engine/row_table.h"
#include "store/database.h"

namespace kevra {

namespace criterion {

/// Set for an export or an installation's own layout, which may read more of a total than the shipped layout prints.
inline constexpr auto allColumns = flagField("llAllcolumns");

} // namespace criterion

/// When the criteria ask for all columns, gives each total the columns it lacks from the first stored row of its
/// group. `selection` is the one that was totalled, selecting those columns and the `keys`, which are of one table.
void addFirstRows(Database& database, const Row& criteria, Rows& totals, const Query& selection,
                  const std::vector<Column>& keys);
void addFirstRows(Database& database, const Row& criteria, RowTable& totals, const Query& selection,
                  const std::vector<Column>& keys);

} // namespace kevra
