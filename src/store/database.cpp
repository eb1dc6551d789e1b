/*
 * Turns queries, rows and table descriptions into SQL for SQLite or PostgreSQL and runs it over a
 * single connection. Reading pairs each result field with a column by position; writing checks
 * values against their column first and adds the table to a store error. Transactions are joined
 * rather than nested: only the outermost call begins, commits, rolls back or tries again. The
 * counts of new rows that steer settling and ANALYZE last as long as that transaction and are
 * cleared at its end.
 */
#include "store/database.h"

#include "store/connection.h"
#include "store/row_shape.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlField>
#include <QSqlRecord>
#include <QThread>

namespace kevra {

namespace {

using Kind = StoreError::Kind;

constexpr int MostAttempts = 8;

/// The server went away in the middle of a save, which it has rolled back.
constexpr char CutSaveMessage[] = "與資料庫伺服器的連線中斷,這次的資料未存檔,請重新執行";
/// It went away while it was told to keep the save: whether it did cannot be known from here.
constexpr char CutCommitMessage[] = "與資料庫伺服器的連線在存檔的最後一步中斷,無法確定資料是否已存檔,請查詢後再執行";

QString beginSaving(Engine engine)
{
    // IMMEDIATE takes SQLite's write lock at the start, so a busy file shows up before the work
    // has run instead of at its first write.
    return engine == Engine::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN";
}

QString beginReading(Engine engine)
{
    // REPEATABLE READ gives all statements of the transaction the same snapshot. SQLite does so
    // within any transaction, from its first read on.
    return engine == Engine::Sqlite ? "BEGIN" : "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
}

/// The engine says only that it waited in vain; a lock on rows is the record's, not the file's.
template <std::invocable Work>
auto lockingRows(const Work& work)
{
    try {
        return work();
    } catch (const StoreError& error) {
        if (error.kind() != Kind::Busy)
            throw;
        // The kind stays Busy, since `runTransaction` goes by it when deciding to try again.
        throw StoreError(Kind::Busy, "目前記錄被鎖定,請重試", error.table(), error.reason());
    }
}

Expr statement(std::string_view pattern, const std::vector<Expr>& parts)
{
    return Expr::compose({}, pattern, parts);
}

Expr orAll(const Expr& condition)
{
    // An empty condition means every row: a removal with one empties the table.
    return condition.isNothing() ? statement("TRUE", {}) : condition;
}

// Hands back the very reference it was given, so a temporary may be passed only where the result
// is used up within the same expression.
const Value& checked(const Column& column, const Value& value)
{
    if (!column.holds(value)) {
        // The screens refuse such a number where it is typed; one worked out from others may still get this far.
        const bool isNegative = value.number().isNegative();
        const std::optional<Decimal> limit = isNegative ? column.smallest() : column.largest();
        throw Refusal(QString("數值 %1 超過可存的%2 %3,無法存檔")
                          .arg(value.text(), isNegative ? "最小值" : "最大值",
                               limit ? limit->toString(column.decimals) : QString()),
                      Refusal::Tone::Stop);
    }
    return value;
}

Expr assignment(const Column& column, const Value& value)
{
    return statement("{} = {}", {Expr::name(column.name), checked(column, value)});
}

const Table& tableOf(const Row& row)
{
    // Rows of a grouped query have no table, as `shapeOf` gives them none, and so cannot be saved
    // or removed.
    if (!row.table())
        throw Error("此資料列不屬於任何資料表");
    return *row.table();
}

/// Every field is named, so that all rows of a table share one prepared statement.
QString insertSql(const Table& table, int rows)
{
    // For columns a and b and two rows the text ends in (a, b) VALUES (?, ?), (?, ?). The marks
    // follow the order of `table.columns`, which `appendFields` must keep as well.
    QStringList names;
    for (const Column* column : table.columns)
        names << Expr::name(column->name).sql();
    const QString marks = "(" + QStringList(names.size(), "?").join(", ") + ")";
    return QString("INSERT INTO %1 (%2) VALUES %3")
        .arg(Expr::name(table.name).sql(), names.join(", "), QStringList(rows, marks).join(", "));
}

const QString& singleInsertSql(const Table& table)
{
    // One cache per thread needs no lock. It goes by the table's address, so a table must stay
    // where it is and keep its columns while the thread runs. The reference returned survives
    // later insertions, as the map does not move its elements.
    thread_local std::unordered_map<const Table*, QString> texts;
    QString& text = texts[&table];
    if (text.isEmpty())
        text = insertSql(table, 1);
    return text;
}

std::shared_ptr<const RowShape> shapeOf(const Query& query)
{
    const Table& table = query.table();
    const std::vector<Expr> values = query.values();
    const auto isField = [](const Expr& value, const Column* field) { return value.result().is(*field); };
    // A query for exactly the table's own columns, in their order, uses the table's shape; another
    // selection gets a shape of its own.
    if (!query.isGrouped() && std::ranges::equal(values, table.columns, isField))
        return RowShape::of(table);
    std::vector<Column> columns;
    for (const Expr& value : values)
        columns.push_back(value.result());
    return std::make_shared<const RowShape>(query.isGrouped() ? nullptr : &table, std::move(columns));
}

void appendFields(QList<Value>& parameters, const Row& row)
{
    for (const Column* column : row.table()->columns) {
        // A row read with only some of the columns still fills every mark: a column it lacks goes
        // in with that column's empty value.
        const int index = row.indexOf(*column);
        parameters << (index < 0 ? column->empty() : checked(*column, row.at(index)));
    }
}

template <std::invocable Work>
auto writingTo(const Table& table, const Work& work)
{
    try {
        return work();
    } catch (const StoreError& error) {
        // The connection sees only SQL, so the table is added here. Kind and reason pass through
        // unchanged, which keeps the retry in `runTransaction` working.
        throw StoreError(error.kind(), error.message(), &table, error.reason());
    }
}

QString columnDefinition(const Column& column, Engine engine)
{
    const bool sqlite = engine == Engine::Sqlite;
    switch (column.type) {
    case Type::Number:
        if (column.width == 0)
            return "NUMERIC NOT NULL DEFAULT 0";
        // A width of 8 with 2 decimals becomes NUMERIC(9, 2). PostgreSQL enforces this; SQLite
        // takes only the numeric affinity from it.
        return QString("NUMERIC(%1, %2) NOT NULL DEFAULT 0").arg(column.width + 1).arg(column.decimals);
    case Type::Integer:
        return "INTEGER NOT NULL DEFAULT 0";
    case Type::Date:
        // The default date sorts before every real one on both engines: the empty text in SQLite,
        // -infinity in PostgreSQL.
        return sqlite ? "TEXT NOT NULL DEFAULT ''" : "DATE NOT NULL DEFAULT '-infinity'";
    case Type::Logical:
        return "BOOLEAN NOT NULL DEFAULT FALSE";
    case Type::Text:
    case Type::Memo:
        break;
    }
    // Collation "C" compares bytes, as SQLite does by default, so sorting and key ranges agree
    // between the engines.
    return sqlite ? "TEXT NOT NULL DEFAULT ''" : "TEXT COLLATE \"C\" NOT NULL DEFAULT ''";
}

Column columnFor(std::string_view name, const QSqlField& field)
{
    // The value's own type decides first. A driver may hand over a numeric field as text, and then
    // the type declared for the field still makes it a number.
    switch (field.value().typeId()) {
    case QMetaType::Bool:
        return flagField(name);
    case QMetaType::QDate:
        return dateField(name);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return numberField(name);
    default:
        return field.metaType().id() == QMetaType::Double ? Column(numberField(name)) : Column(textField(name));
    }
}

} // namespace

Database::Database(Location location)
    : m_location(std::move(location)), m_connection(std::make_unique<Connection>(m_location))
{
}

Database::~Database() = default;

Rows Database::rows(const Query& query)
{
    Rows all;
    each(query, [&](Row&& row) { all.push_back(std::move(row)); });
    return all;
}

// Rows arrive one at a time and are moved into `take`. For an ungrouped query the row id follows
// the selected values, hence the read at index `count`; a grouped row stands for many and gets id
// 0.
void Database::each(const Query& query, const std::function<void(Row&&)>& take)
{
    const auto shape = shapeOf(query);
    const std::vector<Column>& columns = shape->columns();
    const int count = int(columns.size());
    const bool grouped = query.isGrouped();

    Expr select = query.statement();
    const bool locksRows = query.isLocked() && engine() == Engine::Postgres;
    // OF confines the lock to rows of the query's own table. SQLite gets no such clause, since its
    // writing transaction already holds the whole file.
    if (locksRows)
        select = statement("{} FOR UPDATE OF {}", {select, Expr::name(query.table().name)});
    const auto readRow = [&](QSqlQuery& result) {
        QList<Value> values;
        values.reserve(count);
        for (int index = 0; index < count; ++index)
            values << Connection::read(result, index, columns[index]);
        take(Row(shape, std::move(values), grouped ? 0 : result.value(count).toLongLong()));
    };
    // The local expression `select` hides the method of that name, hence `this->`. A query with
    // group keys is planned for its values each time, the others on a kept plan.
    const auto read = [&] { this->select(select, readRow, query.hasGroupKeys()); };
    locksRows ? lockingRows(read) : read();
}

void Database::eachValues(const Query& query, const std::function<void(std::span<const Value>)>& take)
{
    // Every value counts as leading here, so the span of figures is empty and the columns may be
    // of any type.
    eachFigures(query, int(query.values().size()),
                [&](std::span<const Value> values, std::span<const Decimal>) { take(values); });
}

// The first `leading` columns arrive as values, the rest as plain decimals. `leading` must lie
// between 0 and the number of columns.
void Database::eachFigures(const Query& query, int leading,
                           const std::function<void(std::span<const Value>, std::span<const Decimal>)>& take)
{
    const auto shape = shapeOf(query);
    const std::vector<Column>& columns = shape->columns();
    const int count = int(columns.size());
    if (!std::all_of(columns.begin() + leading, columns.end(), [](const Column& column) { return column.isNumber(); }))
        throw Error("合計的數字欄位必須是數值欄位");
    // Both buffers are filled anew for each row, so `take` must copy whatever it wants to keep
    // beyond its call.
    std::vector<Value> values(static_cast<size_t>(leading));
    std::vector<Decimal> figures(static_cast<size_t>(count - leading));
    // Without the row id, which the server would otherwise send with every row for nothing.
    const Expr statement = query.valuesStatement();
    checkEngineFor(statement);
    using enum Connection::Planning;
    m_connection->readRows(
        statement.sql(), statement.parameters(),
        [&](const EngineRow& row) {
            for (int index = 0; index < leading; ++index)
                row.read(index, columns[index], values[size_t(index)]);
            for (int index = leading; index < count; ++index)
                figures[size_t(index - leading)] = row.number(index, columns[index]);
            take(values, figures);
        },
        query.hasGroupKeys() ? ForItsValues : Kept);
}

std::optional<Row> Database::first(const Query& query)
{
    std::optional<Row> row;
    each(query.limit(1), [&](Row&& found) { row = std::move(found); });
    return row;
}

bool Database::exists(const Query& query)
{
    bool found = false;
    select(statement("SELECT {}", {query.exists()}), [&](QSqlQuery& result) { found = result.value(0).toBool(); });
    return found;
}

int Database::count(const Query& query)
{
    // Ungrouped rows can be counted without fetching their fields. A grouped query keeps its
    // selection, and its groups are what is counted: 100 rows in 3 groups give 3.
    const Query slim = query.isGrouped() ? query : query.selectOnly({statement("1 AS one", {})});
    int count = 0;
    select(statement("SELECT COUNT(*) FROM ({}) AS counted", {slim.statement()}),
           [&](QSqlQuery& result) { count = result.value(0).toInt(); });
    return count;
}

Value Database::value(const Query& query)
{
    const std::optional<Row> row = first(query);
    // No row gives the empty value of the first selected column, so a caller cannot tell a missing
    // row from an empty field.
    return row ? row->at(0) : query.values().front().result().empty();
}

std::optional<Row> Database::find(const Column& key, const Value& wanted)
{
    return first(from(*key.table).where(key == wanted));
}

bool Database::exists(const Column& key, const Value& wanted)
{
    return exists(from(*key.table).where(key == wanted));
}

// A new row is inserted and gets its id from RETURNING; a stored one is updated only in the fields
// that differ from what was read. The row passed in stays as it is, so the caller must go on with
// the one returned, or its next save compares against old values.
Row Database::save(const Row& row, OnConflict onConflict, std::span<const Column> heldAsRead)
{
    const Table& table = tableOf(row);
    if (row.isNew()) {
        QList<Value> parameters;
        appendFields(parameters, row);
        RowId id = 0;
        writingTo(table, [&] {
            m_connection->run(singleInsertSql(table) + " RETURNING row_id", parameters,
                              [&](QSqlQuery& result) { id = result.value(0).toLongLong(); });
        });
        grew(table, 1);
        return row.asStored(id);
    }

    const Row read = row.asRead();
    std::vector<Expr> changes;
    std::vector<Expr> unchanged;
    for (int index = 0; const Column& column : row.columns()) {
        const Value& value = row.at(index);
        // The index moves on here, ahead of the `continue` below, so that columns of other tables
        // are skipped without shifting the ones after them.
        const Value& was = read.at(index++);
        if (column.table != &table)
            continue;
        const bool isChanged = value != was;
        if (isChanged)
            changes.push_back(assignment(column, value));
        // Suppose two users read the same row, one changes field A and the other field B. With
        // FailOnSameFields both saves go through; with Fail the second finds A altered and is
        // refused. Fields in `heldAsRead` are compared under any policy, even when this save
        // leaves them alone.
        if (onConflict == OnConflict::Fail || (isChanged && onConflict == OnConflict::FailOnSameFields)
            || std::ranges::any_of(heldAsRead, [&](const Column& held) { return held.is(column); }))
            unchanged.push_back(column == was);
    }
    // A row that nothing is written to has only to be there still. The comparisons go in one flat list, since
    // SQLite's parser runs out of room for a hundred nested ones.
    const Expr target = rowId(table) == row.id();
    const bool reached =
        changes.empty()
            ? exists(from(table).where(target))
            : write(table, statement("UPDATE {} SET {} WHERE {}", {Expr::name(table.name), Expr::joined(changes, ", "),
                                                                   target && Expr::joined(unchanged, " AND ")}));
    // An update that reaches no row means that the row is gone or that a compared field has
    // changed; both end in the same error.
    if (!reached)
        throw changedElsewhere(table);
    return row.asStored(row.id());
}

void Database::insert(const Rows& rows)
{
    if (rows.empty())
        return;
    const Table& table = tableOf(rows.front());
    // Fields are bound by position, so a row of another table would go in as this one's.
    if (!std::ranges::all_of(rows, [&](const Row& row) { return row.table() == &table; }))
        throw Error("資料列不屬於同一資料表,未寫入", table.label());
    // Each statement is a round trip to PostgreSQL, while Qt binds SQLite's parameters in quadratic time.
    // So a document's lines go in one statement, and the rest of a long run in one more.
    const size_t batch = engine() == Engine::Sqlite ? 1 : std::max<size_t>(1, 1000 / table.columns.size());
    // With 30 columns a batch is 33 rows, so 70 rows go as 33, 33 and 4. The text for a full batch
    // is built once, and not at all when the rows do not fill one.
    const QString fullSql = batch > 1 && rows.size() >= batch ? insertSql(table, int(batch)) : QString();
    // One transaction spans all batches, so a failure in a later one leaves none of the rows. The
    // work may run again when the store is busy, which is why its progress is counted inside.
    transaction([&] {
        for (size_t done = 0; done < rows.size();) {
            const size_t count = std::min(batch, rows.size() - done);
            QList<Value> parameters;
            for (const Row& row : std::span(rows).subspan(done, count))
                appendFields(parameters, row);
            const QString sql = count == 1       ? singleInsertSql(table)
                                : count == batch ? fullSql
                                                 : insertSql(table, int(count));
            writingTo(table, [&] { m_connection->run(sql, parameters); });
            done += count;
        }
        // Must be called within the transaction, as `grew` does nothing outside one.
        grew(table, qint64(rows.size()));
    });
}

void Database::grew(const Table& table, qint64 rows)
{
    // Counted first after a few thousand rows, then at each doubling: a handful of times for a million.
    constexpr qint64 FirstCount = 5'000;
    // Some seconds of an import's rows: each settling is quick, and so is the commit after the last.
    constexpr qint64 RowsBetweenSettles = 20'000;
    // Outside a transaction each statement is committed by itself, so there is nothing held back
    // to settle.
    if (!inTransaction())
        return;
    if (engine() == Engine::Sqlite) {
        // The rows of all tables add up here, since what is written out is the transaction's, not
        // one table's.
        if ((m_unsettled += rows) >= RowsBetweenSettles) {
            m_connection->settleWrites();
            m_unsettled = 0;
        }
        return;
    }
    Growth& growth = m_grown[&table];
    growth.rows += rows;
    // When rows come singly, ANALYZE runs at 5,000, then at 10,000, 20,000, 40,000 and so on:
    // `counted` holds the total at the last run, and the next waits for twice that.
    if (growth.rows < std::max(FirstCount, 2 * growth.counted))
        return;
    // Within the transaction it counts the new rows too, and is undone with them. Only the indexed columns, which
    // the plans of look-ups weigh: all of a wide table's took over a second at 640,000 rows, these a fifth of one,
    // and the count of rows and pages comes with either.
    if (growth.indexed.isEmpty()) {
        // The names are quoted by the server because they are put into the ANALYZE text as they
        // stand; they are kept for later counts of the same table in this transaction.
        QStringList columns;
        m_connection->run(
            "SELECT DISTINCT quote_ident(a.attname) FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid"
            " AND a.attnum = ANY(i.indkey) WHERE i.indrelid = to_regclass(quote_ident(?))"
            " ORDER BY 1",
            {table.label()}, [&](QSqlQuery& result) { columns << result.value(0).toString(); });
        growth.indexed = columns.isEmpty() ? QString() : " (" + columns.join(", ") + ")";
    }
    const QString count = "ANALYZE " + Expr::name(table.name).sql() + growth.indexed;
    if (m_connection->trace)
        m_connection->trace(count, {});
    m_connection->runOnce(count);
    growth.counted = growth.rows;
}

bool Database::remove(const Row& row)
{
    // Goes by the id alone, so the row is removed even if others have changed it since it was
    // read. False means it was already gone.
    return remove(tableOf(row), rowId(*row.table()) == row.id()) > 0;
}

int Database::remove(const Table& table, const Expr& condition)
{
    return write(table, statement("DELETE FROM {} WHERE {}", {Expr::name(table.name), orAll(condition)}));
}

int Database::update(const Expr& condition, const std::vector<std::pair<Column, Value>>& values)
{
    // The first column decides the table, so the list must not be empty and the other columns must
    // belong to the same one.
    const Table& table = *values.front().first.table;
    std::vector<Expr> changes;
    for (const auto& [column, value] : values)
        changes.push_back(assignment(column, column.kept(value)));
    return write(table, statement("UPDATE {} SET {} WHERE {}",
                                  {Expr::name(table.name), Expr::joined(changes, ", "), orAll(condition)}));
}

int Database::add(const Column& field, const Decimal& amount, const Expr& condition)
{
    return add(field, {{condition, amount}});
}

int Database::add(const Column& field, const std::vector<std::pair<Expr, Decimal>>& amounts)
{
    // Well within either engine's count of parameters.
    constexpr size_t Batch = 200;
    // The amounts go in batches of 200, so 450 take three statements, all in one transaction. The
    // result counts rows per statement: a row reached by two batches counts twice, one that meets
    // two conditions of the same batch only once.
    if (amounts.empty())
        return 0;
    const Expr name = Expr::name(field.name);
    return transaction([&] {
        std::vector<Value> results;
        for (size_t done = 0; done < amounts.size(); done += Batch) {
            // A row that meets two conditions takes both amounts, as it would from two statements.
            std::string pattern;
            std::vector<Expr> parts;
            std::vector<Expr> conditions;
            for (const auto& [condition, amount] :
                 std::span(amounts).subspan(done, std::min(Batch, amounts.size() - done))) {
                pattern += pattern.empty() ? "(" : " + ";
                pattern += "CASE WHEN {} THEN {} ELSE 0 END";
                // Conditions and amounts alternate in `parts` to match the pattern's pairs of
                // braces. With 5 for the first condition and 3 for the second, a row that meets
                // both gets 5 + 3 = 8, and one that meets only the second gets 0 + 3.
                parts.push_back(condition);
                parts.push_back(checked(field, field.kept(amount)));
                conditions.push_back(orAll(condition));
            }
            pattern += ")";
            // Two parts are a single condition and its amount. The WHERE clause already picks
            // those rows, so the amount is added without a CASE.
            const Expr change = parts.size() == 2
                                    ? parts.back()
                                    : Expr::compose(numberField("change", 0, field.decimals), pattern, parts);
            const Expr update = statement(
                "UPDATE {} SET {} = {} WHERE ({}) RETURNING {}",
                {Expr::name(field.table->name), name, field + change, Expr::joined(conditions, " OR "), name});
            writingTo(*field.table, [&] {
                m_connection->run(update.sql(), update.parameters(),
                                  [&](QSqlQuery& result) { results.push_back(Connection::read(result, 0, field)); });
            });
        }
        // Each amount may fit the field while the sum does not: 200 added to a stored 900 is too
        // much where the largest is 999. The engine works out the sum, so it is checked from what
        // RETURNING gave back, and the refusal undoes all batches.
        for (const Value& result : results)
            checked(field, result);
        return int(results.size());
    });
}

void Database::checkEngineFor(const Expr& statement) const
{
    // Refused before anything is sent, so that the caller gets an error and not an inexact figure.
    if (statement.needsExactEngine() && !computesExactly())
        throw Error("這個查詢需要精確的乘除運算,此資料庫引擎無法提供");
}

int Database::select(const Expr& statement, const std::function<void(QSqlQuery&)>& read, bool plannedForItsValues)
{
    checkEngineFor(statement);
    using enum Connection::Planning;
    return m_connection->run(statement.sql(), statement.parameters(), read, plannedForItsValues ? ForItsValues : Kept);
}

int Database::write(const Table& table, const Expr& change)
{
    return writingTo(table, [&] { return m_connection->run(change.sql(), change.parameters()); });
}

void Database::trace(Trace listener)
{
    m_connection->trace = std::move(listener);
}

void Database::onUndoing(std::function<void()> listener)
{
    m_undoing = std::move(listener);
}

void Database::onEachStatement(std::function<void()> listener)
{
    m_connection->eachStatement = std::move(listener);
}

bool Database::inTransaction() const
{
    return m_connection->inTransaction;
}

void Database::runTransaction(const std::function<void()>& work)
{
    // Inside an open transaction the work simply joins it. A Busy error then travels up to the
    // outermost call, which repeats its whole work, so whatever the work changes in memory must
    // bear being done again.
    if (inTransaction())
        return work();
    // The random wait stays below 20 ms after the first failure and doubles its bound up to 1,280
    // ms after the seventh, about 2.5 seconds at most in all. The eighth failure goes to the
    // caller.
    for (int attempt = 1;; ++attempt) {
        try {
            return atomically(beginSaving(engine()), work);
        } catch (const StoreError& error) {
            if (error.kind() != Kind::Busy || attempt == MostAttempts)
                throw;
        }
        // At random, so that the two sides of a deadlock do not meet again.
        QThread::msleep(QRandomGenerator::global()->bounded(10 << attempt));
    }
}

void Database::snapshot(const std::function<void()>& work)
{
    // Within an open transaction the work sees what that one sees and gets no snapshot of its own.
    if (inTransaction())
        return work();
    atomically(beginReading(engine()), work);
}

void Database::atomically(const QString& begin, const std::function<void()>& work)
{
    // Nothing of the work has run yet, so BEGIN can be repeated without harm. A second failure
    // leaves here before `inTransaction` is set, with nothing to undo.
    try {
        m_connection->runOnce(begin);
    } catch (const StoreError& error) {
        // A connection lost while idle must not cost the user an entry.
        if (error.kind() != Kind::Disconnected)
            throw;
        m_connection->runOnce(begin);
    }
    // Told apart by the text of the statement, so the two BEGIN forms must differ on each engine.
    const bool saves = begin == beginSaving(engine());
    m_connection->inTransaction = true;
    // Runs when the function is left, thus after the ROLLBACK below; until then `inTransaction`
    // still reads true, also for the undoing listener.
    const auto ended = qScopeGuard([this] {
        m_connection->inTransaction = false;
        m_grown.clear();
        m_unsettled = 0;
    });
    try {
        try {
            work();
        } catch (const StoreError& error) {
            // The server has rolled it back; it is not tried again behind the user's back.
            if (error.kind() != Kind::Disconnected || !saves)
                throw;
            // `section` drops the first line of the error's message and keeps the rest, so the new
            // first line takes the place of the old one above the same details.
            throw StoreError(Kind::Disconnected, CutSaveMessage + QString("\n") + error.message().section(u'\n', 1),
                             error.table(), error.reason());
        }
        // Gone before the commit was sent, the server has stored nothing; gone after, it may have stored it all.
        if (const QString lost = saves ? m_connection->lostReason() : QString(); !lost.isEmpty())
            throw StoreError(Kind::Disconnected, CutSaveMessage + QString("\n") + lost);
        try {
            // PostgreSQL answers the COMMIT of a failed transaction with a silent rollback; any query tells.
            m_connection->runOnce(engine() == Engine::Sqlite ? "COMMIT" : "SELECT 1; COMMIT");
        } catch (const StoreError& error) {
            // The error stays Disconnected, which `runTransaction` does not retry: the commit may
            // have gone through, and a second run could store everything twice.
            if (error.kind() != Kind::Disconnected || !saves)
                throw;
            throw StoreError(Kind::Disconnected, CutCommitMessage + QString("\n") + error.message().section(u'\n', 1),
                             nullptr, error.reason());
        }
    } catch (...) {
        // The listener is called before the ROLLBACK and once for every failed attempt, including
        // those that are tried again afterwards.
        if (m_undoing) {
            try {
                m_undoing();
            } catch (...) {
                // Nothing may keep the transaction from being undone.
            }
        }
        try {
            m_connection->runOnce("ROLLBACK");
        } catch (const StoreError&) {
            // A full disk or a lost connection has rolled it back already.
        }
        // The handlers above have ended by now, so this passes on the error that stopped the work
        // and not one from the listener or the ROLLBACK.
        throw;
    }
}

// An SQLite transaction holds the whole file, so there is nothing more to lock.
void Database::lock(const Table& table)
{
    // The lock ends with the transaction, hence the need for one. EXCLUSIVE MODE holds off other
    // writers but still lets plain reads through.
    Q_ASSERT(inTransaction());
    if (engine() == Engine::Postgres)
        m_connection->runOnce(statement("LOCK TABLE {} IN EXCLUSIVE MODE", {Expr::name(table.name)}).sql());
}

void Database::lockKey(const Column& key, const Value& value)
{
    Q_ASSERT(inTransaction());
    if (engine() == Engine::Postgres) {
        lockingRows([&] {
            // Locks a number hashed from column and value instead of a row, so it also works for a
            // key that is not stored yet. Two keys that share a hash merely wait for each other.
            // The server releases it when the transaction ends.
            m_connection->run("SELECT pg_advisory_xact_lock(hashtextextended(?, 0))", {Expr(key).sql() + value.text()});
        });
    }
}

void Database::holdPresence()
{
    m_connection->holdPresence();
}

// False means the work was not run, because exclusive use could not be had. Once it is had, it is
// given back even when the work throws.
bool Database::exclusively(const std::function<void()>& work)
{
    if (!m_connection->takeExclusive())
        return false;
    try {
        work();
    } catch (...) {
        m_connection->releaseExclusive();
        throw;
    }
    m_connection->releaseExclusive();
    return true;
}

QStringList Database::tableNames()
{
    QStringList names;
    // SQLite's own tables are left out, such as the sqlite_sequence that AUTOINCREMENT brings with
    // it.
    m_connection->run(engine() == Engine::Sqlite
                          ? "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY 1"
                          : "SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY 1",
                      {}, [&](QSqlQuery& result) { names << result.value(0).toString(); });
    return names;
}

QStringList Database::indexNames()
{
    QStringList names;
    // The name filter hides the indexes SQLite makes by itself, while PostgreSQL's list includes
    // those behind primary keys.
    m_connection->run(engine() == Engine::Sqlite
                          ? "SELECT name FROM sqlite_master WHERE type = 'index'"
                            " AND name NOT LIKE 'sqlite%' ORDER BY 1"
                          : "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"
                            " ORDER BY 1",
                      {}, [&](QSqlQuery& result) { names << result.value(0).toString(); });
    return names;
}

QStringList Database::columnNames(const QString& table)
{
    QStringList names;
    // An unknown table gives an empty list on both engines and no error. PostgreSQL keeps entries
    // for dropped columns and has system columns numbered below 1, so both are filtered out.
    m_connection->run(engine() == Engine::Sqlite
                          ? "SELECT name FROM pragma_table_info(?) ORDER BY cid"
                          : "SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(quote_ident(?))"
                            " AND attnum > 0 AND NOT attisdropped ORDER BY attnum",
                      {table}, [&](QSqlQuery& result) { names << result.value(0).toString(); });
    // The row id is no column of the table's description, so it is taken out to let the two be
    // compared.
    names.removeOne("row_id");
    return names;
}

void Database::createTable(const Table& table)
{
    // An id is never given out twice, so a row read long ago cannot hit a newer one.
    QStringList columns{engine() == Engine::Sqlite ? "row_id INTEGER PRIMARY KEY AUTOINCREMENT"
                                                   : "row_id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"};
    for (const Column* column : table.columns)
        columns << Expr::name(column->name).sql() + " " + columnDefinition(*column, engine());
    m_connection->runOnce(QString("CREATE TABLE %1 (%2)").arg(Expr::name(table.name).sql(), columns.join(", ")));
}

void Database::createIndex(const Index& index)
{
    const Table& table = *index.columns.front().table;
    // On PostgreSQL the row id is appended to match the tie-break that cursors sort by. A unique
    // index must go without it, since with the id in it no two entries could ever clash.
    QStringList columns;
    for (const Column& column : index.columns)
        columns << Expr::name(column.name).sql();
    // SQLite ends every index with the row id by itself.
    if (engine() == Engine::Postgres && !index.unique)
        columns << "row_id";
    const std::string name = index.storedName();
    // IF NOT EXISTS looks only at the name, so an index already stored under it stays as it is,
    // even with other columns.
    QString sql = QString("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                      .arg(index.unique ? "UNIQUE " : "", Expr::name(name).sql(), Expr::name(table.name).sql(),
                           columns.join(", "));
    if (index.condition) {
        const Expr condition = index.condition();
        // An index is created once for all queries; a value passed in would be one query's.
        if (!condition.parameters().isEmpty())
            throw Error(QString("the condition of index %1 takes a value").arg(QString::fromStdString(name)));
        sql += " WHERE " + condition.sql();
    }
    m_connection->runOnce(sql);
}

void Database::dropTable(const QString& table)
{
    m_connection->runOnce("DROP TABLE IF EXISTS " + Expr::name(table.toStdString()).sql());
}

Rows Database::execute(const QString& sql, const QList<Value>& parameters)
{
    Rows rows;
    const auto read = [&](QSqlQuery& result) {
        const QSqlRecord record = result.record();
        Row row;
        for (int index = 0; index < record.count(); ++index) {
            std::string name = record.fieldName(index).toStdString();
            // Fields are found by name, so repeated ones are told apart: SELECT a, a, a gives a,
            // a_ and a__.
            while (row.indexOf(name) >= 0)
                name += '_';
            // The column is derived anew for each row from the value found there, so in SQLite,
            // where a field may hold any type, one name can be a number in one row and text in the
            // next.
            const Column column = columnFor(name, record.field(index));
            row.put(column, Connection::read(result, index, column));
        }
        rows.push_back(std::move(row));
    };
    // Without parameters the text is run unprepared, which also admits statements that cannot be
    // prepared.
    if (parameters.isEmpty())
        m_connection->runOnce(sql, read);
    else
        m_connection->run(sql, parameters, read);
    return rows;
}

} // namespace kevra
