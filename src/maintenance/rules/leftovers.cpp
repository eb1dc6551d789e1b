/*
 * Clears staged files from the program folder, from `bak` with its dated folders, and from the
 * seven weekday folders if the backup drive is there. Each place is searched for fixed names,
 * apart from the copied folders, whose names come from their sources.
 */
#include "maintenance/rules/leftovers.h"

#include "maintenance/rules/backup.h"
#include "maintenance/rules/weekday_backup.h"

#include <QRegularExpression>

namespace kevra {

namespace {

constexpr char Aside[] = ".part";
constexpr char ListFile[] = ".copied";

// For `x` this removes `x.part` and `x.part-journal`; a name that is not there is passed over.
void removeAside(const QDir& folder, const QStringList& names)
{
    for (const QString& name : names) {
        QFile::remove(folder.filePath(name + Aside));
        QFile::remove(folder.filePath(name + Aside + "-journal"));
    }
}

/// Only the staged copies of the source's files: a file of the user's own may end in `.part` too.
void removeAsideCopies(const QDir& source, const QDir& target)
{
    QStringList names = source.entryList(QDir::Files | QDir::Hidden);
    // If the source itself holds `x.part`, the target's `x.part` may be a finished copy of it, so
    // `x` is left out.
    names.removeIf([&](const QString& name) { return source.exists(name + Aside); });
    removeAside(target, names << ListFile);
}

bool isDatedFolder(const QString& name)
{
    static const QRegularExpression dated(R"(^\d{8}_\d{6}(_\d+)?$)");
    return dated.match(name).hasMatch();
}

} // namespace

void removeLeftovers(Context& context)
{
    const ProgramFolder& home = context.home;
    removeAside(QDir(home.root()), {SettingsFileName});
    const QDir bak(home.path("bak"));
    removeAside(bak, {DataFileName, SettingsFileName});
    for (const QString& name : bak.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!isDatedFolder(name))
            continue;
        // Staged files go first, so that a folder which held nothing else is empty for rmdir.
        removeAside(QDir(bak.filePath(name)), {DataFileName, SettingsFileName});
        bak.rmdir(name); // only when empty
    }

    const WeekdayBackup weekday(context);
    const QDir base(weekday.baseFolder());
    if (!weekday.driveExists() || !base.exists())
        return;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        const QDir folder(base.filePath(QString::number(day)));
        removeAside(folder, {SettingsFileName});
        removeAside(QDir(folder.filePath("data")), {DataFileName});
        for (const char* copied : {"rpt", "prg"})
            removeAsideCopies(QDir(home.path(copied)), QDir(folder.filePath(copied)));
    }
}

} // namespace kevra
