#pragma once

#include "base/error.h"
#include "store/query.h"
#include "store/row.h"

#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <span>
#include <unordered_map>

class QSqlQuery;

namespace kevra {

class Connection;

enum class Engine { Sqlite, Postgres };

/// Where the data lives.
struct Location {
    Engine engine = Engine::Sqlite;
    /// The SQLite file, or libpq's "host=… dbname=… user=…". The password comes from libpq's own password file.
    QString address;
};

/// What a workstation is told when a key it wants to create is taken.
inline constexpr char NumberInUse[] = "此編號已存在檔內";

class StoreError : public Error {
public:
    enum class Kind {
        Failed,
        Busy,         ///< a lock could not be had; transaction() tries again
        Duplicate,    ///< a unique index refused the row
        Conflict,     ///< another workstation changed or deleted the row
        Disconnected, ///< the next action connects anew
        DiskFull,     ///< nothing was written
    };

    StoreError(Kind kind, const QString& message, const Table* table = nullptr, const QString& reason = {})
        : Error(message, reason), m_kind(kind), m_table(table)
    {
    }

    Kind kind() const { return m_kind; }
    /// The table that was being written, if any.
    const Table* table() const { return m_table; }

private:
    Kind m_kind;
    const Table* m_table;
};

inline constexpr char DiskFullMessage[] = "磁碟空間不足,資料未寫入";

inline bool isDiskFull(const Error& error)
{
    const auto* stored = dynamic_cast<const StoreError*>(&error);
    return stored && stored->kind() == StoreError::Kind::DiskFull;
}

/// What a save or removal of a row that another workstation changed or deleted since it was read throws.
inline StoreError changedElsewhere(const Table& table)
{
    return StoreError(StoreError::Kind::Conflict, "此筆資料已被其他使用者修改或刪除", &table);
}

/// What a save does when another workstation has changed the row since it was read.
enum class OnConflict {
    Overwrite,
    /// Fails when any field that the row was read with is stored otherwise now.
    Fail,
    /// Fails only when a field that this save changes is stored otherwise now.
    FailOnSameFields,
};

/// One connection, alike on both engines. Every failure throws StoreError and changes nothing; a number too wide
/// for its field throws Refusal.
class Database {
public:
    /// Connects at the first use; a missing SQLite file is created.
    explicit Database(Location location);
    ~Database();

    const Location& location() const { return m_location; }
    Engine engine() const { return m_location.engine; }
    /// Whether its decimals are exact in products and quotients too: PostgreSQL's are, SQLite's are floating point.
    bool computesExactly() const { return engine() == Engine::Postgres; }

    Rows rows(const Query& query);
    /// Hands over the rows one by one without keeping them.
    void each(const Query& query, const std::function<void(Row&&)>& take);
    /// As each(), but hands over only the values, in the order selected, in one list that the next row overwrites:
    /// for adding up many rows that are not kept. Locks nothing.
    void eachValues(const Query& query, const std::function<void(std::span<const Value>)>& take);
    /// As eachValues(), for lines added up by the hundred thousand: the first `leading` values as values, the rest,
    /// all of number columns, as bare numbers.
    void eachFigures(const Query& query, int leading,
                     const std::function<void(std::span<const Value>, std::span<const Decimal>)>& take);
    std::optional<Row> first(const Query& query);
    bool exists(const Query& query);
    int count(const Query& query);
    /// The first selected value of the first row, or its empty value.
    Value value(const Query& query);

    /// The first stored row with that key.
    std::optional<Row> find(const Column& key, const Value& wanted);
    bool exists(const Column& key, const Value& wanted);
    /// A field of the first row that meets the condition, or its empty value:
    /// `lookup(ctm::ctmname, ctm::ctmno == code)`.
    template <class T>
    T lookup(const Field<T>& field, const Expr& condition)
    {
        return value(from(*field.table).select({field}).where(condition)).template as<T>();
    }

    /// Inserts a new row, or writes the changed fields of a stored one. Answers the row as it is stored now.
    /// `heldAsRead` must also still hold what was read, changed or not, or the save fails as a conflict does.
    Row save(const Row& row, OnConflict onConflict = OnConflict::Overwrite, std::span<const Column> heldAsRead = {});
    /// New rows of one table, in order; far quicker than saving them one by one.
    void insert(const Rows& rows);
    /// False when it was gone already.
    bool remove(const Row& row);
    // These answer how many rows they reached.
    int remove(const Table& table, const Expr& condition);
    int update(const Expr& condition, const std::vector<std::pair<Column, Value>>& values);
    /// A relative update. The amount is first rounded to the field, so that adding its negative undoes it exactly.
    int add(const Column& field, const Decimal& amount, const Expr& condition);
    /// Many relative updates of one field, each as the one above, in as few statements as can be. Rows are reached in
    /// no particular order: lock them first where two workstations may meet.
    int add(const Column& field, const std::vector<std::pair<Expr, Decimal>>& amounts);

    /// All of the work or none. It runs again after a deadlock or a busy database, so it must change nothing but the
    /// database until it returns. A transaction inside another is part of it.
    template <std::invocable Work>
    auto transaction(const Work& work)
    {
        if constexpr (std::is_void_v<decltype(work())>) {
            runTransaction(work);
        } else {
            std::optional<decltype(work())> result;
            runTransaction([&] { result.emplace(work()); });
            return std::move(*result);
        }
    }
    /// Reads that all see the same moment. Other workstations of an SQLite file cannot save meanwhile.
    void snapshot(const std::function<void()>& work);
    bool inTransaction() const;

    // Held until the transaction ends. Query::locked() locks rows.
    void lock(const Table& table);
    /// Locks a key whether or not a row has it yet, so that two workstations cannot both create it.
    void lockKey(const Column& key, const Value& value);

    /// Announces this program as using the data until it ends. Throws while another has it for itself.
    void holdPresence();
    /// Runs the work while no other program uses the data; false, without running it, when one does.
    bool exclusively(const std::function<void()>& work);

    QStringList tableNames();
    /// The indexes made by createIndex(), by their stored names, and the engine's own of the row ids and unique keys.
    QStringList indexNames();
    /// Without the row id; empty when there is no such table.
    QStringList columnNames(const QString& table);
    void createTable(const Table& table);
    void createIndex(const Index& index);
    void dropTable(const QString& table);
    /// One statement as written, for maintenance; "?" marks a parameter. Fields come back as the engine types them.
    Rows execute(const QString& sql, const QList<Value>& parameters = {});

    /// For measuring: is told every prepared statement with its parameters as they are bound, and each count of a
    /// table that grew.
    using Trace = std::function<void(const QString& sql, const QVariantList& parameters)>;
    void trace(Trace listener);
    /// Is told as a transaction that failed or was given up begins to be undone, which after many rows written takes
    /// a while: long work says so. An empty listener ends it.
    void onUndoing(std::function<void()> listener);
    /// Is told after each prepared statement within a transaction, so that long work keeps its window answering
    /// between two steps of its own; what it throws gives the transaction up. An empty listener ends it.
    void onEachStatement(std::function<void()> listener);

private:
    void runTransaction(const std::function<void()>& work);
    void atomically(const QString& begin, const std::function<void()>& work);
    int write(const Table& table, const Expr& change);
    /// Runs a selection, refused where it needs exact products that the engine cannot give. A grouping adds up many
    /// rows over a report's criteria, so each() and eachValues() have it `plannedForItsValues`: a plan kept for any
    /// period guessed it a sliver of the lines and joined them row by row, far slower for a whole period.
    int select(const Expr& statement, const std::function<void(QSqlQuery&)>& read, bool plannedForItsValues = false);
    void checkEngineFor(const Expr& statement) const;

    /// New rows of a table in the present transaction. PostgreSQL plans a look-up by what it last counted of the
    /// table, which knows nothing of them: a plan made for a few rows scans every row, a batch of keys compared with
    /// each, once thousands are in. So the table is counted again as it doubles. On SQLite the writes of a long
    /// transaction are settled on disk as it goes: its commit alone would stand a second writing them.
    void grew(const Table& table, qint64 rows);

    Location m_location;
    std::unique_ptr<Connection> m_connection;
    struct Growth {
        qint64 rows = 0;
        qint64 counted = 0;
        /// The indexed columns, as the count lists them.
        QString indexed;
    };
    std::unordered_map<const Table*, Growth> m_grown;
    /// Rows written in the present SQLite transaction since its writes were last settled.
    qint64 m_unsettled = 0;
    std::function<void()> m_undoing;
};

} // namespace kevra
