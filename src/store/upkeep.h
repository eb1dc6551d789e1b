#pragma once

#include "store/database.h"

namespace kevra {

/// Rebuilds the indexes of a table and the figures that the engine plans with. Not inside a transaction.
void reindexTable(Database& database, const Table& table);
/// Gives back the room of deleted rows, which SQLite can do only for the whole file. Not inside a transaction.
void compact(Database& database);
/// Reads every page of an SQLite file and throws when one is damaged.
void checkFile(Database& file);
/// What SQLite finds wrong with a table and its indexes, such as an index that misses rows, in our words, with the
/// engine's own as the reason; nothing when all is sound or on PostgreSQL. A table at a time, so that no
/// workstation's save waits long for it; `goOn` may stop it between two.
std::optional<Error> integrityFault(Database& file, const std::function<bool()>& goOn);
/// One line of SQLite's integrity check of the table in our words, naming the index, field or page it is about; a
/// line of another form is kept as it stands, after ours.
QString integrityLine(const QString& table, const QString& line);

/// While the work runs, a lock that is held elsewhere is given up on within seconds rather than minutes.
void withoutPatience(Database& database, const std::function<void()>& work);

/// Runs a statement that the user typed. Refuses a second one, and one that would leave a transaction open.
void runTypedStatement(Database& database, const QString& sql);

} // namespace kevra
