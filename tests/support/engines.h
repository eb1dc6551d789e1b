#pragma once

#include "shell/context.h"
#include "store/database.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* stream);
void PrintTo(const QDate& date, std::ostream* stream);
QT_END_NAMESPACE

namespace kevra {

void PrintTo(Engine engine, std::ostream* stream);

/// Pulls the plug of the test server and starts it again, by the command that the server's runner gives. False when
/// it did not come back.
bool restartTestServer();

/// A temporary folder and a database without tables, both gone afterwards.
class ScratchDatabase {
public:
    explicit ScratchDatabase(Engine engine);
    ~ScratchDatabase();

    /// The SQLite file is data/kevra.db in here, as in a program folder.
    QString folder() const { return m_folder.path(); }
    const Location& location() const { return m_location; }
    /// Leads a workstation here: PostgreSQL needs the server in the settings, SQLite finds its file in the folder.
    void configure(Settings& settings) const;

private:
    QTemporaryDir m_folder;
    QString m_name;
    Location m_location;
};

/// The base of tests that run once on each engine; see ON_BOTH_ENGINES.
class EngineTest : public testing::TestWithParam<Engine> {
protected:
    ScratchDatabase scratch{GetParam()};

    /// A workstation's data, opened on the scratch database.
    Database& openData(Context& station)
    {
        scratch.configure(station.settings);
        station.openData();
        return station.db();
    }
};

} // namespace kevra

#define ON_BOTH_ENGINES(Suite)                                                                                         \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(kevra::Engine::Sqlite, kevra::Engine::Postgres),                 \
                             testing::PrintToStringParamName())
