#include "shell/context.h"

#include "schema/creation.h"
#include "schema/tables.h"
#include "shell/change_log.h"
#include "shell/shipped_settings.h"

#include <QDir>
#include <QRandomGenerator>

namespace kevra {

namespace {

ProgramFolder withSubFolders(ProgramFolder home)
{
    for (const char* name : {"data", "rpt", "prg", "bak", "upd", "jpg"})
        home.createFolder(name);
    return home;
}

/// An underscore and nine letters or digits: too many for two workstations to draw the same.
QString freshName()
{
    constexpr int Base = 36;
    QString name = "_";
    while (name.size() < 10)
        name += QString::number(QRandomGenerator::system()->bounded(Base), Base).toUpper();
    return name;
}

bool lacksCashBook(Database& database)
{
    return !database.tableNames().contains(costi::table.label());
}

/// In one transaction, so that neither a crash nor a second workstation leaves tables without their first rows.
void createWithShippedRows(Database& database)
{
    database.transaction([&] {
        database.lockKey(costi::itemno, {});
        if (!lacksCashBook(database))
            return;
        createMissing(database);
        insertShippedRows(database);
    });
}

} // namespace

Context::Context(const QString& folder)
    : home(withSubFolders(ProgramFolder(folder))),
      settings(home.path("sysinit.ovl")), user{.extension = settings.stationExtension()}, trace(home.path("log")),
      m_today(clock().date()), m_runId(freshName())
{
    tempFolder();
}

Database& Context::db()
{
    if (!m_database) {
        const QString server = settings.value(setting::server).trimmed();
        m_database = std::make_unique<Database>(server.isEmpty() ? Location{Engine::Sqlite, home.path("data/kevra.db")}
                                                                 : Location{Engine::Postgres, server});
    }
    return *m_database;
}

void Context::openData()
{
    db().holdPresence();
    if (lacksCashBook(db()))
        createWithShippedRows(db());
    else
        createMissing(db());
    if (settings.changeLogOn())
        crtkvlog(db());
}

Rights Context::rights(Cell cell) const
{
    const auto given = user.rights.find(cell);
    return settings.loginOn() && given != user.rights.end() ? given->second : Rights();
}

QString Context::tempFolder() const
{
    // The settings screen stores an emptied box as a lone backslash.
    const QString named = settings.value(setting::tempFolder).trimmed();
    const QString folder = QDir::cleanPath(home.path(named));
    if (!named.isEmpty() && named != "\\" && QDir().mkpath(folder))
        return folder;
    return home.createFolder("tmp");
}

QString Context::tempPath(const QString& extension) const
{
    const bool needsPoint = !extension.isEmpty() && !extension.startsWith(u'.');
    return QDir(tempFolder()).filePath(freshName() + (needsPoint ? "." : "") + extension);
}

SerialPort Context::serialPort(int number) const
{
    return SerialPort(serialPortPath(number, settings.value(setting::serialPorts)), trace,
                      SerialLine::parse(settings.value(setting::serialLine)));
}

} // namespace kevra
