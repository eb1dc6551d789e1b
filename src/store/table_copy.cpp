/*
 * Moves rows between databases in batches, either as they are stored or fitted to the columns of a
 * given table. Both ways first describe the source's table from what the database declares, so
 * that the common query and insert code can work with it. A plain copy is read back and compared
 * by digest. The marks for row ids are a separate step: they are taken while the old tables still
 * exist and put back once the new ones are made.
 */
#include "store/table_copy.h"

#include "store/row_shape.h"

#include <QCryptographicHash>

namespace kevra {

namespace {

constexpr int RowsPerBatch = 2000;

/// Pairs of name and declared type, the row id included.
Rows declaredColumns(Database& database, const QString& table)
{
    // A table that does not exist gives no rows on either engine. PostgreSQL lists system columns
    // with negative numbers and keeps dropped ones as marked entries, so both are filtered out.
    return database.execute(database.engine() == Engine::Sqlite
                                ? "SELECT name, type FROM pragma_table_info(?) ORDER BY cid"
                                : "SELECT attname, format_type(atttypid, NULL) FROM pg_attribute WHERE attrelid ="
                                  " to_regclass(quote_ident(?)) AND attnum > 0 AND NOT attisdropped ORDER BY attnum",
                            {table});
}

bool isRowId(const Row& declared)
{
    return declared.at(0).text() == "row_id";
}

/// Without a width, so that nothing is cut or rounded on the way.
Column columnDeclaredAs(std::string_view name, const QString& type)
{
    // The test is for a beginning because SQLite returns the type as it was declared, with any
    // precision after it. A type that is not known here is read as text.
    if (type.startsWith("numeric") || type == "integer" || type == "bigint")
        return numberField(name);
    if (type == "date")
        return dateField(name);
    return type == "boolean" ? Column(flagField(name)) : Column(textField(name));
}

/// A table as the database holds it now, which need not be as this version states it.
class StoredTable {
public:
    // Names and columns lie in deques because views and pointers to them are taken while more are
    // added.
    StoredTable(const QString& name, const Rows& columns)
    {
        for (const Row& declared : columns) {
            if (isRowId(declared))
                continue;
            const std::string& columnName = m_names.emplace_back(declared.at(0).text().toStdString());
            Column& column = m_columns.emplace_back(columnDeclaredAs(columnName, declared.at(1).text().toLower()));
            column.table = &m_table;
            m_pointers.push_back(&column);
        }
        // Set last, since the table refers to the storage of m_pointers, which moves while that
        // vector grows.
        m_table = {m_names.emplace_back(name.toStdString()), m_pointers};
    }
    // The columns point to m_table and m_table points back into the members, so a copy would still
    // refer to the object it came from.
    Q_DISABLE_COPY_MOVE(StoredTable)

    const Table& table() const { return m_table; }

private:
    std::deque<std::string> m_names;
    std::deque<Column> m_columns;
    std::vector<const Column*> m_pointers;
    Table m_table;
};

/// Kept for good, like the schema's tables: the store remembers shapes and statements by a table's address.
const Table& storedTable(Database& database, const QString& name)
{
    // The key is the table's name followed by the name and type of each column. A table whose
    // structure has changed therefore gets a new entry and a new address, while references to the
    // old one stay good, as a map does not move its entries.
    thread_local std::map<QStringList, StoredTable> known;
    const Rows columns = declaredColumns(database, name);
    QStringList structure{name};
    for (const Row& declared : columns)
        structure << declared.at(0).text() << declared.at(1).text();
    return known.try_emplace(structure, name, columns).first->second.table();
}

/// PostgreSQL would hand over a whole result at once, so a large table is read by key.
void inBatches(Database& database, const Table& table, const std::function<void(const Rows&)>& take)
{
    Rows batch = database.rows(from(table).limit(RowsPerBatch));
    while (!batch.empty()) {
        take(batch);
        // The next batch starts after the last row id, so rows must come in ascending order of it.
        // 4500 rows take four queries: 2000, 2000, 500 and an empty one that ends the loop.
        batch = database.rows(from(table).where(rowId(table) > batch.back().id()).limit(RowsPerBatch));
    }
}

void addTo(QCryptographicHash& digest, const Rows& rows)
{
    for (const Row& row : rows) {
        QString line;
        // The NUL after each field keeps "ab", "c" apart from "a", "bc". Rows are digested in
        // order, so a changed order shows too, while the size of the batches makes no difference.
        for (size_t index = 0; index < row.columns().size(); ++index)
            line.append(row.at(int(index)).text()).append(QChar::Null);
        digest.addData(line.toUtf8());
    }
}

void copyTable(Database& source, Database& copy, const QString& name, const std::function<void()>& pulse)
{
    const Table& stored = storedTable(source, name);
    copy.createTable(stored);
    QCryptographicHash sent(QCryptographicHash::Sha1);
    inBatches(source, stored, [&](const Rows& rows) {
        copy.insert(rows);
        addTo(sent, rows);
        pulse();
    });
    QCryptographicHash arrived(QCryptographicHash::Sha1);
    inBatches(copy, stored, [&](const Rows& rows) {
        addTo(arrived, rows);
        pulse();
    });
    if (arrived.result() != sent.result())
        throw Error(QString("資料表 %1 的複本與原始資料不符").arg(name));
}

Row converted(const Row& stored, const Table& table)
{
    QList<Value> values;
    values.reserve(qsizetype(table.columns.size()));
    for (const Column* column : table.columns) {
        const int index = stored.indexOf(column->name);
        // A column that the stored row lacks gets its empty value; a stored field without a
        // counterpart in the table is dropped.
        values << (index < 0 ? column->empty() : column->kept(stored.at(index)));
    }
    return {RowShape::of(table), std::move(values), 0};
}

} // namespace

QStringList ownTables(Database& database)
{
    QStringList names = database.tableNames();
    names.removeIf([&](const QString& name) { return std::ranges::none_of(declaredColumns(database, name), isRowId); });
    return names;
}

void copyDatabase(Database& source, Database& copy, const Progress& progress)
{
    copy.transaction([&] {
        // The list of tables and all their rows are read within one snapshot, so that they belong
        // together.
        source.snapshot([&] {
            const QStringList names = ownTables(source);
            const int total = int(names.size());
            for (int done = 0; done < total; ++done) {
                // Each batch reports the same step again, which lets the callback throw in the
                // middle of a large table. In the second of three tables it hears (1, 3) until the
                // table is done, then (2, 3).
                copyTable(source, copy, names[done], [&] { progress(done, total); });
                progress(done + 1, total);
            }
        });
    });
}

void appendTable(Database& source, Database& target, const Table& table, const std::function<void()>& pulse)
{
    const Table& stored = storedTable(source, table.label());
    // Either the source has no such table or the table has nothing but its row id.
    if (stored.columns.empty())
        return;
    inBatches(source, stored, [&](const Rows& batch) {
        Rows rows;
        rows.reserve(batch.size());
        for (const Row& row : batch)
            rows.push_back(converted(row, table));
        target.insert(rows);
        pulse();
    });
}

RowIdMarks::RowIdMarks(Database& database) : m_database(database)
{
    for (const QString& name : ownTables(database)) {
        // SQLite has no line for a table that never had a row. On PostgreSQL nextval uses up a
        // number itself, so the mark is one past the last id given: after 41 it is 42, and the new
        // table goes on at 43.
        const Rows last = database.execute(database.engine() == Engine::Sqlite
                                               ? "SELECT seq FROM sqlite_sequence WHERE name = ?"
                                               : "SELECT nextval(pg_get_serial_sequence(quote_ident(?), 'row_id'))",
                                           {name});
        if (!last.empty())
            m_lastIds.insert(name, last.front().at(0).number().toInt64());
    }
}

void RowIdMarks::resume(const Table& table) const
{
    // A table without a mark gives 0 and keeps its fresh numbering.
    if (const RowId last = m_lastIds.value(table.label())) {
        // SQLite removes a table's line when the table is dropped and writes a new one at the
        // first insert, so a new, empty table needs an INSERT here. A second call would add a
        // second line.
        m_database.execute(m_database.engine() == Engine::Sqlite
                               ? "INSERT INTO sqlite_sequence (name, seq) VALUES (?, CAST(? AS INTEGER))"
                               : "SELECT setval(pg_get_serial_sequence(quote_ident(?), 'row_id'), CAST(? AS BIGINT))",
                           {table.label(), last});
    }
}

} // namespace kevra
