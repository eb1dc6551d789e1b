/*
 * Turns paths with backslashes, drive letters or differing case into paths on the disk at hand.
 * createFolder and program both go through path, which chooses a base folder and has below match
 * the rest part by part against what exists.
 */
#include "shell/program_folder.h"

#include "base/error.h"
#include "platform/file_access.h"

#include <QDir>

namespace kevra {

namespace {

// An exact match wins, then the first entry in name order that differs only in case. A name not
// found comes back unchanged, so a new file can still be named.
QString existingSpelling(const QDir& folder, const QString& name)
{
    if (folder.exists(name))
        return name;
    for (const QString& entry : folder.entryList(QDir::AllEntries | QDir::Hidden, QDir::Name)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

QString below(QString folder, const QString& relative)
{
    for (const QString& name : relative.split(u'/', Qt::SkipEmptyParts))
        folder = QDir(folder).filePath(existingSpelling(folder, name));
    return QDir::cleanPath(folder);
}

bool startsWithDrive(const QString& path)
{
    return path.size() >= 2 && path[1] == u':' && path[0].unicode() < 0x80 && path[0].isLetter();
}

} // namespace

ProgramFolder::ProgramFolder(QString root) : m_root(QDir(root).absolutePath()) {}

QString ProgramFolder::path(const QString& relative) const
{
    const QString wanted = relative.trimmed().replace(u'\\', u'/');
    // Comes before the absolute test, because "C:/Data" is absolute on Windows and would skip the
    // matching of case.
    if (startsWithDrive(wanted))
        return below(drive(wanted[0]), wanted.mid(2));
    return QDir::isAbsolutePath(wanted) ? wanted : below(m_root, wanted);
}

QString ProgramFolder::createFolder(const QString& relative) const
{
    return createFolders(path(relative));
}

QString ProgramFolder::program(const QString& name) const
{
    return path("prg/" + name.trimmed().toLower() + ".js");
}

QString ProgramFolder::drive(QChar letter) const
{
    const QString native = letter.toUpper() + QString(":/");
    // Where "C:/" is not an absolute path, drive C is the folder drives/c under the root.
    return QDir::isAbsolutePath(native) ? native : below(m_root, QString("drives/") + letter.toLower());
}

} // namespace kevra
