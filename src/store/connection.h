#pragma once

#include "store/database.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

struct sqlite3_stmt;

namespace kevra {

/// The current row of a statement as the engine holds it, read before the driver copies it into values of its own:
/// for statements whose rows come by the hundred thousand. Reads as `Connection::read` does.
class EngineRow {
public:
    void read(int index, const Column& column, Value& into) const;
    /// Of a number column, without a value made for it.
    Decimal number(int index, const Column& column) const;

private:
    friend class Connection;
    explicit EngineRow(const QSqlQuery& query) : m_query(&query) {}
    explicit EngineRow(sqlite3_stmt* statement) : m_statement(statement) {}

    QStringView text(int index) const;
    QVariant field(int index) const;

    /// PostgreSQL's rows come through the driver.
    const QSqlQuery* m_query = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

/// The wire to one engine: opening and reopening, prepared statements, and errors put into the user's words.
class Connection {
public:
    using Reader = std::function<void(QSqlQuery&)>;

    explicit Connection(Location location, int busyMilliseconds = 10'000);
    ~Connection();

    /// How PostgreSQL plans a prepared statement. Kept, it settles after five runs on one plan for any values, which
    /// for a report's ranges can be several times slower than the plan for the values at hand.
    enum class Planning { Kept, ForItsValues };

    /// Runs a prepared statement; `read` is called on each row. Answers the number of rows changed.
    int run(const QString& sql, const QList<Value>& parameters, const Reader& read = {},
            Planning planning = Planning::Kept);
    /// The same, with each row read as the engine holds it.
    using RowReader = std::function<void(const EngineRow&)>;
    int readRows(const QString& sql, const QList<Value>& parameters, const RowReader& read, Planning planning);
    /// For statements that cannot be prepared or are not worth keeping.
    int runOnce(const QString& sql, const Reader& read = {});

    static Value read(const QSqlQuery& query, int index, const Column& column)
    {
        Value value;
        read(query, index, column, value);
        return value;
    }
    /// Into a value that is read again for each row: one of the column's kind takes the new one in its place.
    static void read(const QSqlQuery& query, int index, const Column& column, Value& into);
    /// A field as the driver hands it.
    static void read(QVariant field, const Column& column, Value& into);
    /// Of a number column, without a value made for it.
    static Decimal readNumber(const QSqlQuery& query, int index, const Column& column);

    /// Why the server has ended the connection, so that nothing since the last commit was stored; empty while it
    /// stands.
    QString lostReason();

    /// Writes to the data file what a long SQLite transaction holds in memory, and has the disk keep it, so that its
    /// commit has only the rest to do. Nothing is committed; PostgreSQL is left alone.
    void settleWrites();

    void holdPresence();
    bool takeExclusive();
    void releaseExclusive();

    bool inTransaction = false;
    Database::Trace trace;
    std::function<void()> eachStatement;

private:
    bool isSqlite() const { return m_location.engine == Engine::Sqlite; }
    void open();
    /// The server ended the connection while nothing was sent, as it does when it stops. Says why in `m_lost`.
    bool wasClosedByServer();
    void close();
    QVariant bound(const Value& value) const;
    /// Prepares, binds and runs the statement, then `fetch` reads its rows.
    int run(const QString& sql, const QList<Value>& parameters, Planning planning,
            const std::function<int(QSqlQuery&)>& fetch);
    int fetch(QSqlQuery& query, const Reader& read);
    int fetchRows(QSqlQuery& query, const RowReader& read);
    StoreError failure(const QSqlError& error);
    bool tryPresence(bool exclusive);

    Location m_location;
    int m_busyMilliseconds;
    QSqlDatabase m_database;
    bool m_broken = false;
    bool m_wasConnected = false;
    QString m_lost;
    /// A lookup hashes only the text looked up. The standard map here hashed its neighbours' texts as well, and one
    /// with thousands of values made every statement of a long save pay for it.
    QHash<QString, QSqlQuery> m_prepared;
    bool m_present = false;
    std::unique_ptr<Connection> m_presenceFile;
};

} // namespace kevra
