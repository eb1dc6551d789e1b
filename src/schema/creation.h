#pragma once

#include "schema/databases.h"
#include "store/database.h"

namespace kevra {

using DisplayStatus = std::function<void(const QString&)>;
/// Told as each table is about to be built: how many were built before it and how many are built in all.
using TableBuilding = std::function<void(const Table& table, int done, int total)>;

/// The tables of the six databases in the order of creation, then `cgitem` and `sqitem`. The change log `syskvlog` is
/// not among them: the shell creates it.
std::vector<const Table*> allTables();

/// A new, empty table with all its indexes.
void createIndexedTable(Database& database, const Table& table);

/// The creation program of one database: replaces its tables by empty ones. A failure throws and keeps the old data.
void createDatabase(Database& database, const DatabaseDefinition& definition, const DisplayStatus& displayStatus);

/// For every start: creates the tables and indexes that are not there yet and touches nothing else. Two workstations
/// may do so at once.
void createMissing(Database& database, const TableBuilding& building = {});

/// Every table is there with every column.
bool structureIsCurrent(Database& database);

} // namespace kevra
