#include "shell/context.h"

#include "platform/file_access.h"
#include "schema/creation.h"
#include "schema/tables.h"
#include "shell/change_log.h"
#include "shell/menu_table.h"
#include "shell/shipped_settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

namespace kevra {

namespace {

ProgramFolder withSubFolders(ProgramFolder home)
{
    // The data is its owner's: it holds the users' password hashes and sealed secrets.
    createOwnerOnlyFolder(home.path("data"));
    for (const char* name : {"rpt", "prg", "bak", "upd", "jpg"})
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

/// A file that holds none of our tables is a failed copy or another program's, never a new company: starting on it
/// would let the next backup carry the empty data over a good copy. A file of no bytes may also be the creation of a
/// workstation that started at the same moment, which writes its pages at the commit.
void refuseForeignData(Database& database, bool mayBeNew)
{
    constexpr int CreationMilliseconds = 3'000;
    constexpr int JournalledMilliseconds = 30'000;
    const QDeadlineTimer patience(CreationMilliseconds);
    const QDeadlineTimer journalled(JournalledMilliseconds);
    const QString file = database.location().address;
    for (;;) {
        const QStringList stored = database.tableNames();
        if (mayBeNew && stored.isEmpty())
            return;
        if (std::ranges::any_of(allTables(), [&](const Table* table) { return stored.contains(table->label()); }))
            return;
        const bool mayBeInCreation =
            database.engine() == Engine::Sqlite && QFileInfo(file).size() == 0
            && (!patience.hasExpired() || (QFile::exists(file + "-journal") && !journalled.hasExpired()));
        if (!mayBeInCreation)
            break;
        QThread::msleep(50);
    }
    const QString where = database.engine() == Engine::Sqlite ? QDir::toNativeSeparators(database.location().address)
                                                              : database.location().address;
    throw Refusal(QString("資料檔 %1 是空的或不是本系統的資料,無法使用\n"
                          "請將它移到別處,重新啟動後以「系統維護 → 資料還原處理」還原最近的備份")
                      .arg(where),
                  Refusal::Tone::Stop);
}

/// In one transaction, so that neither a crash nor a second workstation leaves tables without their first rows.
void createWithShippedRows(Database& database, const TableBuilding& building)
{
    database.transaction([&] {
        database.lockKey(costi::itemno, {});
        if (!lacksCashBook(database))
            return;
        createMissing(database, building);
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

void Context::openData(const TableBuilding& building)
{
    // Only a missing file starts a new installation; a new server database has no tables yet.
    const bool mayBeNew = db().engine() == Engine::Postgres || !QFileInfo::exists(db().location().address);
    db().holdPresence();
    refuseForeignData(db(), mayBeNew);
    if (lacksCashBook(db()))
        createWithShippedRows(db(), building);
    else
        createMissing(db(), building);
    if (settings.changeLogOn())
        crtkvlog(db());
}

Rights Context::rights(Cell cell) const
{
    const auto given = user.rights.find(cell);
    return settings.loginOn() && given != user.rights.end() ? given->second : Rights();
}

void Context::refuseUnlessMayAdd(const QString& screen) const
{
    for (const MenuBar* bar : allMenuBars()) {
        if (bar->screen != screen || !bar->cell)
            continue;
        const Rights given = rights(*bar->cell);
        if (!given.allows(Right::Access) || !given.allows(Right::New))
            throw Refusal("使用權限不足,不可使用此功能");
    }
}

QString Context::tempFolder() const
{
    // The settings screen stores an emptied box as a lone backslash.
    const QString named = settings.value(setting::tempFolder).trimmed();
    const QString folder = QDir::cleanPath(home.path(named));
    if (!named.isEmpty() && named != "\\") {
        try {
            return createFolders(folder);
        } catch (const Error&) {
        }
    }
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
