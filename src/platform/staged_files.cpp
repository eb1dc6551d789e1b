#include "platform/staged_files.h"

#include "base/error.h"
#include "store/database.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <filesystem>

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

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFile::NoError)
        throw Error(QString("無法讀取檔案 %1\n%2").arg(path, file.errorString()));
    return content;
}

} // namespace

void copyFile(const QString& source, const QString& target)
{
    const QByteArray content = contentOf(source);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) < 0 || !file.commit() || contentOf(target) != content) {
        // The half-written file is gone again by now, so what is free is what there was.
        const Error failure = writeFailed(target, file.errorString());
        if (QStorageInfo(QFileInfo(target).absolutePath()).bytesAvailable() < content.size())
            throw StoreError(StoreError::Kind::DiskFull, QString(DiskFullMessage) + "\n" + failure.message());
        throw failure;
    }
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

void StagedFiles::commit()
{
    while (!m_targets.isEmpty()) {
        const QString target = m_targets.constFirst();
        // Unlike QFile::rename() this replaces the old file in one step.
        std::error_code error;
        std::filesystem::rename(aside(target).toStdU16String(), target.toStdU16String(), error);
        if (error)
            throw writeFailed(target, QString::fromLocal8Bit(error.message().c_str()));
        m_targets.removeFirst();
    }
}

} // namespace kevra
