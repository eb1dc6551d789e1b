/*
 * Creates files and folders that only their owner can use, and tightens those that already exist.
 * New entries get their mode in the call that creates them; existing ones are changed afterwards.
 * Both ways use the same two owner modes, and the check for owner-only looks for any bit granted
 * to group or others.
 */
#include "platform/file_access.h"

#include "base/error.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace kevra {

namespace {

constexpr QFile::Permissions OwnerFile = QFile::ReadOwner | QFile::WriteOwner;
// A folder also needs the execute bit, without which its owner could not enter it.
constexpr QFile::Permissions OwnerFolder = OwnerFile | QFile::ExeOwner;
constexpr QFile::Permissions Others =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

Error refused(const QString& path)
{
    return Error("無法設定存取權限 " + QDir::toNativeSeparators(path));
}

} // namespace

void makeOwnerOnly(const QString& path)
{
    const QFileInfo info(path);
    if (!QFile::setPermissions(path, info.isDir() ? OwnerFolder : OwnerFile))
        throw refused(path);
}

bool isOwnerOnly(const QString& path)
{
    return !(QFile::permissions(path) & Others);
}

void createOwnerOnlyFile(const QString& path)
{
    // Removing comes first because NewOnly refuses an existing name; if the old file could not be
    // removed, or another appeared meanwhile, opening fails instead of reusing it.
    QFile::remove(path);
    QFile file(path);
    // Created with its mode, so that no other user can open it between creation and a change of mode.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerFile))
        throw fileFailure(file, FileUse::Write);
}

QString createFolders(const QString& path)
{
    QStringList missing;
    // Climbs until a folder exists and puts each missing one in front, so parents are made first:
    // with only /a present, /a/b/c gives /a/b, then /a/b/c.
    for (QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo(folder).isDir();) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        // A root is its own parent; without this stop the climb would not end.
        if (parent == folder)
            break;
        folder = parent;
    }
    // Each made with its mode, as a file is, so that nobody else can drop a file into it before a change of mode.
    for (const QString& folder : std::as_const(missing)) {
        // A failed mkdir is accepted when the folder is there by now, as when another process made
        // it in between.
        if (!QDir().mkdir(folder, OwnerFolder) && !QFileInfo(folder).isDir())
            throw Error("無法建立資料夾 " + QDir::toNativeSeparators(folder));
    }
    return path;
}

QString createOwnerOnlyFolder(const QString& path)
{
    createFolders(path);
    // Needed for a folder that existed before, whose mode createFolders() leaves alone.
    makeOwnerOnly(path);
    return path;
}

bool makeAllOwnerOnly(const QString& folder)
{
    bool all = QFile::setPermissions(folder, OwnerFolder);
    QDirIterator inside(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
    while (inside.hasNext()) {
        const QFileInfo entry(inside.next());
        // Setting permissions follows a link and would change its target, which may lie outside
        // this folder.
        if (entry.isSymLink() || isOwnerOnly(entry.filePath()))
            continue;
        // The call stands left of `&&` so that it still runs for the remaining entries after one
        // has failed.
        all = QFile::setPermissions(entry.filePath(), entry.isDir() ? OwnerFolder : OwnerFile) && all;
    }
    return all;
}

} // namespace kevra
