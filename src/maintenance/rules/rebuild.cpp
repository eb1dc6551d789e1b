/*
 * Drops and creates the tables, then fills them from up to two sources, all inside one
 * transaction, so a failure in any step undoes the drops as well. Tables outside the list are
 * loaded first, then the listed ones, which alone move the progress count.
 */
#include "maintenance/rules/rebuild.h"

namespace kevra {

namespace {

TableList allTablesBut(const TableList& unwanted)
{
    TableList tables = allTables();
    std::erase_if(tables, [&](const Table* table) { return std::ranges::count(unwanted, table) > 0; });
    return tables;
}

void createAnew(Database& database, const DisplayStatus& creating)
{
    // Must be built before the tables are dropped, as it is asked to resume each table's row ids
    // once the new ones stand.
    const RowIdMarks marks(database);
    for (const DatabaseDefinition& definition : databases())
        createDatabase(database, definition, creating);
    // createDatabase() has dealt with the tables of the databases; these are the remaining ones.
    for (const Table* table : allTablesBut(databaseTables())) {
        database.dropTable(table->label());
        createIndexedTable(database, *table);
    }
    for (const Table* table : allTables())
        marks.resume(*table);
}

} // namespace

TableList databaseTables()
{
    TableList tables;
    for (const DatabaseDefinition& definition : databases())
        tables.insert(tables.end(), definition.tables.begin(), definition.tables.end());
    return tables;
}

void rebuildTables(Database& database, const Reload& reload, const RebuildWatch& watch)
{
    database.transaction([&] {
        createAnew(database, watch.creating);
        watch.reloading();

        const int total = int(reload.tables.size());
        int done = 0;
        const auto load = [&](Database* source, const Table* table) {
            // During a copy the count stays where it is: with three listed tables the first
            // reports 0 of 3 until it is done, then 1 of 3.
            if (source)
                appendTable(*source, database, *table, [&] { watch.progress(done, total); });
        };
        for (const Table* table : allTablesBut(reload.tables))
            load(reload.others, table);
        for (const Table* table : reload.tables) {
            load(reload.listed, table);
            watch.progress(++done, total);
        }
        // Until the server gets round to it by itself, it would plan joins as if the tables were small.
        if (database.engine() == Engine::Postgres)
            database.execute("ANALYZE");
    });
}

} // namespace kevra
