#include "platform/staged_files.h"

#include "platform/whole_file.h"

#include <QFile>

namespace kevra {

namespace {

QString aside(const QString& target)
{
    return target + ".part";
}

void discard(const QString& target)
{
    QFile::remove(aside(target));
    // Left by a run that was killed, SQLite would play it into the next file of that name.
    QFile::remove(aside(target) + "-journal");
}

} // namespace

void copyFile(const QString& source, const QString& target)
{
    writeWholeFile(target, readWholeFile(source));
}

StagedFiles::~StagedFiles()
{
    for (const QString& target : std::as_const(m_targets))
        discard(target);
}

QString StagedFiles::stage(const QString& target)
{
    discard(target);
    m_targets << target;
    // A file written over one that exists keeps that one's mode, and SQLite gives its journal the mode of its file.
    if (m_access == FileAccess::OwnerOnly)
        createOwnerOnlyFile(aside(target));
    return aside(target);
}

void StagedFiles::write(const QString& target, const QByteArray& bytes)
{
    writeWholeFileAs(stage(target), target, bytes, m_access);
}

void StagedFiles::commit()
{
    while (!m_targets.isEmpty()) {
        const QString target = m_targets.constFirst();
        replaceFile(aside(target), target);
        m_targets.removeFirst();
    }
}

} // namespace kevra
