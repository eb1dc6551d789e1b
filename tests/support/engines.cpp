/*
 * Gives a test an empty database on either engine and takes it away afterwards. SQLite gets a path
 * inside a temporary folder; PostgreSQL gets a new database, created and later dropped over a
 * connection to `postgres`. KEVRA_TEST_SERVER is read anew for both, so it must still lead to a
 * running server when the destructor runs.
 */
#include "support/engines.h"

#include <QProcess>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

void PrintTo(const QDate& date, std::ostream* stream)
{
    PrintTo(date.toString(Qt::ISODate), stream);
}
QT_END_NAMESPACE

namespace kevra {

namespace {

Location onServer(const QString& database)
{
    const QString server = qEnvironmentVariable("KEVRA_TEST_SERVER");
    if (server.isEmpty())
        throw Error("KEVRA_TEST_SERVER is not set: run the tests through tools/with-postgres");
    return {Engine::Postgres, server + " dbname=" + database};
}

} // namespace

bool restartTestServer()
{
    QProcess restart;
    restart.setStandardOutputFile(QProcess::nullDevice());
    restart.start("sh", {"-c", qEnvironmentVariable("KEVRA_TEST_RESTART", "false")});
    return restart.waitForFinished(120'000) && restart.exitCode() == 0;
}

void PrintTo(Engine engine, std::ostream* stream)
{
    *stream << (engine == Engine::Sqlite ? "Sqlite" : "Postgres");
}

ScratchDatabase::ScratchDatabase(Engine engine)
{
    if (engine == Engine::Sqlite) {
        QDir(folder()).mkdir("data");
        m_location = {engine, m_folder.filePath("data/kevra.db")};
        return;
    }
    // Id128 writes the UUID as 32 hex digits without braces or hyphens, so the name needs no
    // quotes in SQL.
    m_name = "test_" + QUuid::createUuid().toString(QUuid::Id128);
    Database(onServer("postgres")).execute("CREATE DATABASE " + m_name);
    m_location = onServer(m_name);
}

void ScratchDatabase::configure(Settings& settings) const
{
    if (m_location.engine == Engine::Postgres)
        settings.setValue(setting::server, m_location.address);
}

ScratchDatabase::~ScratchDatabase()
{
    // The name stays empty for SQLite. FORCE ends sessions still connected, which would otherwise
    // make the drop fail.
    if (!m_name.isEmpty())
        Database(onServer("postgres")).execute("DROP DATABASE " + m_name + " WITH (FORCE)");
}

} // namespace kevra
