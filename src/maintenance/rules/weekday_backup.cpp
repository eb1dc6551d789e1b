/*
 * Copies layouts, programs, settings and data into the folder of the current weekday. Everything
 * is staged first and put in place by a single commit, and only then are files deleted that the
 * source no longer has. createFolders() makes the folders that run() writes into.
 */
#include "maintenance/rules/weekday_backup.h"

#include "maintenance/rules/backup.h"
#include "platform/staged_files.h"
#include "platform/whole_file.h"
#include "shell/version.h"

#include <QStorageInfo>

namespace kevra {

namespace {

/// A letter, or the folder at which a disk is mounted.
QString driveFolder(const Context& context)
{
    const QString drive = context.settings.value(setting::backupDrive).trimmed();
    // A single character is taken as a drive letter; anything longer is a path, resolved against
    // the program folder.
    return drive.size() == 1 ? context.home.drive(drive[0]) : context.home.path(drive);
}

/// The files of one folder, copied into another. A list beside them tells next week which files there are ours.
class FolderCopy {
public:
    // Both lists are read here, before stage() replaces the list file. The folders must be
    // declared ahead of the lists, since the initialisers use them.
    FolderCopy(const QString& source, const QString& target)
        : m_source(source), m_target(target), m_names(m_source.entryList(QDir::Files)), m_lastNames(readList())
    {
    }

    void stage(StagedFiles& staged) const
    {
        for (const QString& name : m_names)
            staged.copy(m_source.filePath(name), m_target.filePath(name));
        staged.write(listFile(), m_names.join(u'\n').toUtf8());
    }

    // Call it after the commit. If last week's list had `a` and `b` and the source now has `a` and
    // `c`, `b` goes, while a file on neither list stays.
    void removeStale() const
    {
        for (const QString& name : m_target.entryList(QDir::Files)) {
            if (m_lastNames.contains(name) && !m_names.contains(name))
                QFile::remove(m_target.filePath(name));
        }
    }

private:
    QString listFile() const { return m_target.filePath(".copied"); }

    QStringList readList() const
    {
        QFile list(listFile());
        // Without a list, as on the first run, no file counts as stale.
        return list.open(QIODevice::ReadOnly) ? QString::fromUtf8(list.readAll()).split(u'\n') : QStringList();
    }

    QDir m_source;
    QDir m_target;
    QStringList m_names;
    QStringList m_lastNames;
};

} // namespace

WeekdayBackup::WeekdayBackup(Context& context) : m_context(context), m_drive(driveFolder(context)) {}

bool WeekdayBackup::driveExists() const
{
    const QString drive = m_context.settings.value(setting::backupDrive).trimmed();
    // The shipped letter stands for the program's own drive, which is there even before its folder is.
    const bool isOwn = drive.compare(Settings().value(setting::backupDrive), Qt::CaseInsensitive) == 0;
    return isOwn || (!drive.isEmpty() && QFileInfo(m_drive).isDir());
}

QString WeekdayBackup::baseFolder() const
{
    const QString name = m_context.settings.value(setting::backupFolder).trimmed();
    return ProgramFolder(m_drive).path(name.isEmpty() ? QString() : QString("./%1/%2").arg(name, ProgramCode));
}

bool WeekdayBackup::sharesDiskWithData() const
{
    // Asked only for SQLite, where the data is a file in our own folder; with a server the answer
    // is false.
    return m_context.db().engine() == Engine::Sqlite
           && QStorageInfo(baseFolder()).device() == QStorageInfo(m_context.home.path("data")).device();
}

QString WeekdayBackup::today(const QString& name) const
{
    // Days run from 1 for Monday to 7 for Sunday, so on a Wednesday `data` becomes `3/data`.
    return ProgramFolder(baseFolder()).path(QString("%1/%2").arg(m_context.clock().date().dayOfWeek()).arg(name));
}

void WeekdayBackup::createFolders() const
{
    // Outer folders first, then the days, then today's sub-folders.
    createOwnerOnlyFolder(baseFolder());
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        createOwnerOnlyFolder(ProgramFolder(baseFolder()).path(QString::number(day)));
    for (const char* name : {"rpt", "data", "prg"})
        createOwnerOnlyFolder(today(name));
}

bool WeekdayBackup::replacesDataWithNone() const
{
    return wouldReplaceDataWithNone(m_context, m_context.home.path("data"), today("data"));
}

void WeekdayBackup::run(const std::function<void(int)>& onStep, EmptyOverData emptyOverData) const
{
    const ProgramFolder& home = m_context.home;
    // Built before any step runs, so the names staged and the names later compared are the same.
    const FolderCopy layouts(home.path("rpt"), today("rpt"));
    const FolderCopy programs(home.path("prg"), today("prg"));
    StagedFiles staged(FileAccess::OwnerOnly);
    // The order matters: an exception in the first four steps means the commit is not reached, and
    // one in the commit means nothing stale is removed.
    const std::function<void()> steps[Steps - 1] = {
        [&] { layouts.stage(staged); },
        [&] { programs.stage(staged); },
        [&] { staged.copy(home.path(SettingsFileName), today(SettingsFileName)); },
        [&] {
            // The 4 is this step's place in the array and must follow it if steps are added or
            // moved.
            stageBackup(
                m_context, home.path("data"), today("data"), staged, [&](int, int) { onStep(4); }, emptyOverData);
        },
        [&] { staged.commit(); },
        [&] { layouts.removeStale(); },
        [&] { programs.removeStale(); },
    };
    for (int number = 1; const auto& step : steps) {
        onStep(number++);
        step();
    }
    // The last number has no work of its own; it reports that all seven steps are through.
    onStep(Steps);
}

QString WeekdayBackup::stepLine(int step)
{
    QString line = "1";
    // A mark is joined by `>>` once its step is reached, and the last mark reads OK instead of 8.
    for (int mark = 2; mark <= Steps; ++mark)
        line += (mark <= step ? ">>" : "--") + (mark < Steps ? QString::number(mark) : "OK");
    return line;
}

} // namespace kevra
