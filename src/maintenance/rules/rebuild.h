#pragma once

#include "schema/creation.h"
#include "store/table_copy.h"

namespace kevra {

using TableList = std::vector<const Table*>;

/// The tables of the six databases.
TableList databaseTables();

/// Where the rows of rebuilt tables come from. Without a source a table stays empty.
struct Reload {
    /// Progress is counted in these.
    TableList tables;
    Database* listed = nullptr;
    /// For the tables that the list does not name.
    Database* others = nullptr;
};

struct RebuildWatch {
    Progress progress;
    DisplayStatus creating = [](const QString&) {};
    std::function<void()> reloading = [] {};
};

/// Makes every table anew in the current structure and loads its rows, all or nothing. The change log is left alone.
void rebuildTables(Database& database, const Reload& reload, const RebuildWatch& watch);

} // namespace kevra
