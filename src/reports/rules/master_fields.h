#pragma once

#include "report/engine/row_table.h"
#include "store/database.h"

namespace kevra {

/// Adds to each row the `fields` of the first master record whose `key` equals the row's field of that name, or their
/// empty values. One query serves all rows, and unlike a join it never repeats one.
void addMasterFields(Database& database, Rows& rows, const Field<QString>& key, const std::vector<Column>& fields);
/// The same for rows still in the making.
void addMasterFields(Database& database, RowTable& rows, const Field<QString>& key, const std::vector<Column>& fields);

} // namespace kevra
