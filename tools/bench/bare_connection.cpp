/*
 * Opens one Qt SQL connection and runs statements on it, keeping a prepared query for each text so
 * that a repeat costs only the binding, the execution and the fetch. Driver failures come out as
 * Error, and transactions are left to the caller.
 */
#include "bench/bare_connection.h"

#include "bench/measures.h"

#include <QSqlError>
#include <QUuid>

namespace kevra {

// m_isSqlite is declared first in the class, since choosing the driver in this list needs it. The
// random name keeps several connections apart.
BareConnection::BareConnection(const Location& location)
    : m_isSqlite(location.engine == Engine::Sqlite), m_name(QUuid::createUuid().toString()),
      m_database(QSqlDatabase::addDatabase(m_isSqlite ? "QSQLITE" : "QPSQL", m_name))
{
    m_isSqlite ? m_database.setDatabaseName(location.address) : m_database.setConnectOptions(location.address);
    if (!m_database.open())
        throw Error(m_database.lastError().text());
    const QStringList setUp = m_isSqlite ? QStringList{"PRAGMA synchronous = FULL", "PRAGMA cache_size = -20000"}
                                         : QStringList{"SET jit = off"};
    for (const QString& statement : setUp) {
        QSqlQuery query(m_database);
        if (!query.exec(statement))
            throw Error(query.lastError().text());
    }
}

// Qt wants no query or handle left on a connection when removeDatabase() drops its name, hence
// this order.
BareConnection::~BareConnection()
{
    m_prepared.clear();
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void BareConnection::run(const QString& sql, const QVariantList& parameters)
{
    if (sql.startsWith("ANALYZE")) {
        QSqlQuery query(m_database);
        if (!query.exec(sql))
            throw Error(query.lastError().text());
        return;
    }
    // A query is built only for a text not met before; a known one is bound anew.
    const auto [place, isNew] = m_prepared.try_emplace(sql, m_database);
    QSqlQuery& query = place->second;
    if (isNew) {
        // Has to be set before prepare().
        query.setForwardOnly(m_isSqlite);
        if (!query.prepare(sql))
            throw Error(query.lastError().text());
    }
    for (int index = 0; index < parameters.size(); ++index)
        query.bindValue(index, parameters[index]);
    runFetchingAll(query);
}

void BareConnection::begin()
{
    if (!m_database.transaction())
        throw Error(m_database.lastError().text());
}

void BareConnection::commit()
{
    if (!m_database.commit())
        throw Error(m_database.lastError().text());
}

void BareConnection::rollback()
{
    if (!m_database.rollback())
        throw Error(m_database.lastError().text());
}

} // namespace kevra
