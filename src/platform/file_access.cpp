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
    QFile::remove(path);
    QFile file(path);
    // Created with its mode, so that no other user can open it between creation and a change of mode.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerFile))
        throw fileFailure(file, FileUse::Write);
}

QString createOwnerOnlyFolder(const QString& path)
{
    // Made with its mode, as a file is; only the folders above it take the usual one.
    const QString parent = QFileInfo(path).absolutePath();
    if (!QFileInfo(path).isDir()
        && (!QDir().mkpath(parent) || (!QDir().mkdir(path, OwnerFolder) && !QFileInfo(path).isDir())))
        throw Error("無法建立資料夾 " + QDir::toNativeSeparators(path));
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
        if (entry.isSymLink() || isOwnerOnly(entry.filePath()))
            continue;
        all = QFile::setPermissions(entry.filePath(), entry.isDir() ? OwnerFolder : OwnerFile) && all;
    }
    return all;
}

} // namespace kevra
