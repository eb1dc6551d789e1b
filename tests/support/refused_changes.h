#pragma once

#include <QString>

namespace kevra {

class Database;

/// Makes the engine refuse to change the rows of a table that meet an SQL condition on the new (or old) row, as a
/// failing disk or server would in the middle of a command.
void refuseChanges(Database& database, const QString& table, const QString& condition, bool deletes = false);
/// The same for new rows of a table that meet the condition on the new row.
void refuseInserts(Database& database, const QString& table, const QString& condition);
/// The table takes changes again.
void allowChanges(Database& database, const QString& table);

} // namespace kevra
