/*
 * Creates the schema in the database, either by replacing the tables of one group or by adding
 * just what is not there yet, and checks stored columns against the defined ones. What is missing
 * is found by comparing names in the database with allTables and indexesOf. Both ways of creating
 * open a transaction and take the same lock before they change anything.
 */
#include "schema/creation.h"

#include "schema/indexes.h"
#include "schema/tables.h"

namespace kevra {

namespace {

// Only the name is put in upper case: "table" and "rent" give "Creating table RENT...".
QString creating(const char* what, std::string_view name)
{
    return QString("Creating %1 %2...").arg(what, QString::fromUtf8(name.data(), qsizetype(name.size())).toUpper());
}

/// Keeps other workstations from creating tables until the transaction ends. A key can be locked before its table
/// exists.
void lockStructure(Database& database)
{
    database.lockKey(syskvlog::sysname, "structure");
}

std::vector<const Table*> missingTables(Database& database)
{
    // Filtering the full list, instead of building a new one, keeps the order of creation.
    const QStringList present = database.tableNames();
    std::vector<const Table*> tables = allTables();
    std::erase_if(tables, [&](const Table* table) { return present.contains(table->label()); });
    return tables;
}

/// Asked once every table is there: a newer program may index a table that an older one made.
std::vector<Index> missingIndexes(Database& database)
{
    const QStringList present = database.indexNames();
    std::vector<Index> missing;
    for (const Table* table : allTables()) {
        // The returned vector lives just for this loop, so its elements can be moved out. Short
        // names repeat, such as "goodn" on goods and on svevent, which is why the test goes by
        // storedName().
        for (Index& index : indexesOf(*table)) {
            if (!present.contains(QString::fromStdString(index.storedName())))
                missing.push_back(std::move(index));
        }
    }
    return missing;
}

} // namespace

std::vector<const Table*> allTables()
{
    std::vector<const Table*> tables;
    for (const DatabaseDefinition& definition : databases())
        tables.insert(tables.end(), definition.tables.begin(), definition.tables.end());
    // These two belong to no DatabaseDefinition, so createDatabase leaves them alone and
    // createMissing is what builds them.
    tables.insert(tables.end(), {&cgitem::table, &sqitem::table});
    return tables;
}

void createIndexedTable(Database& database, const Table& table)
{
    // Called on its own, this keeps a failing index from leaving a bare table behind.
    database.transaction([&] {
        database.createTable(table);
        for (const Index& index : indexesOf(table))
            database.createIndex(index);
    });
}

void createDatabase(Database& database, const DatabaseDefinition& definition, const DisplayStatus& displayStatus)
{
    displayStatus("Creating database...");
    database.transaction([&] {
        lockStructure(database);
        for (const Table* table : definition.tables) {
            displayStatus(creating("table", table->name));
            database.dropTable(table->label());
            createIndexedTable(database, *table);
        }
        // A view is not stored; running it proves that the tables it reads are there.
        for (const View* view : definition.views) {
            displayStatus(creating("view", view->name));
            database.first(view->query());
        }
    });
    // Stands after the transaction, so it is not shown when a step has thrown.
    displayStatus("Finished.");
}

void createMissing(Database& database, const TableBuilding& building)
{
    // Looking first without the lock lets an ordinary start, with nothing missing, go by without a
    // transaction.
    if (missingTables(database).empty() && missingIndexes(database).empty())
        return;
    database.transaction([&] {
        lockStructure(database);
        // Asked again: another workstation may have held the lock.
        const std::vector<const Table*> tables = missingTables(database);
        // With three missing tables the callback hears (0, 3), (1, 3) and (2, 3); it is never told
        // that all are done.
        for (int done = 0; done < int(tables.size()); ++done) {
            if (building)
                building(*tables[done], done, int(tables.size()));
            createIndexedTable(database, *tables[done]);
        }
        // Must follow the loop above: the new tables then exist with their indexes, and what
        // remains are indexes lacking on older tables.
        for (const Index& index : missingIndexes(database))
            database.createIndex(index);
    });
}

bool structureIsCurrent(Database& database)
{
    // Compares column names only. Extra stored columns, changed types and missing indexes do not
    // make the result false.
    return std::ranges::all_of(allTables(), [&](const Table* table) {
        const QStringList stored = database.columnNames(table->label());
        return std::ranges::all_of(table->columns,
                                   [&](const Column* column) { return stored.contains(column->label()); });
    });
}

} // namespace kevra
