#include "platform/whole_file.h"

#include "store/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kevra {

namespace {

constexpr QFile::Permissions OwnerFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions AnyoneFile =
    OwnerFile | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

Error writeError(const QString& path, const QString& problem, const QString& said)
{
    return Error(QString("無法寫入檔案 %1\n%2").arg(shown(path), problem), said);
}

bool isDiskFullCode(int code)
{
#ifdef EDQUOT
    if (code == EDQUOT)
        return true;
#endif
    return code == ENOSPC;
}

/// Whether the folder's disk has less room than that, for a failure that did not say why.
bool lacksRoom(const QString& path, qsizetype size)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QStorageInfo disk(folder);
    return QFileInfo(folder).isDir() && disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < size;
}

/// Beside the file, so that taking its name is one step; a name of its own, so that two workstations saving the same
/// file do not write into one draft.
QString draftName(const QString& path)
{
    return QString("%1.%2.part").arg(path, QString::number(QRandomGenerator::global()->generate(), 36));
}

int systemSync(int handle)
{
#ifdef Q_OS_WIN
    return _commit(handle) == 0 ? 0 : errno;
#else
    return ::fsync(handle) == 0 ? 0 : errno;
#endif
}

std::atomic<DiskSync> diskSync = systemSync;

/// Onto the disk itself: a full disk that the cache hid shows here. Answers the system's error, 0 when synced.
int synced(QFile& file)
{
    return diskSync.load()(file.handle());
}

/// So that the new name itself survives a power cut.
void syncFolder([[maybe_unused]] const QString& folder)
{
#ifndef Q_OS_WIN
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
#endif
}

} // namespace

StoreError diskFull(const QString& path, const QString& said)
{
    return StoreError(StoreError::Kind::DiskFull, QString("磁碟空間不足,檔案 %1 未寫入").arg(shown(path)), nullptr,
                      said);
}

QString fileProblem(const QFileDevice& file, FileUse use)
{
    if (use == FileUse::Write && file.error() == QFileDevice::ResourceError)
        return "磁碟空間不足";
    const QFileInfo info(file.fileName());
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return "資料夾 " + shown(folder.filePath()) + " 不存在";
    if (info.isDir())
        return "這是資料夾,不是檔案";
    if (use == FileUse::Read) {
        if (!info.exists())
            return "檔案不存在";
        if (!info.isReadable())
            return "沒有讀取這個檔案的權限";
        return "讀取時發生錯誤,檔案或磁碟可能已損壞";
    }
    if (info.exists() && !info.isWritable())
        return "沒有寫入這個檔案的權限";
    if (!folder.isWritable())
        return "沒有寫入資料夾 " + shown(folder.filePath()) + " 的權限";
    return "寫入時發生錯誤,請檢查磁碟";
}

Error fileFailure(const QFileDevice& file, FileUse use)
{
    if (use == FileUse::Read)
        return Error(QString("無法讀取檔案 %1\n%2").arg(shown(file.fileName()), fileProblem(file, use)),
                     file.errorString());
    if (file.error() == QFileDevice::ResourceError)
        return diskFull(file.fileName(), file.errorString());
    return writeError(file.fileName(), fileProblem(file, use), file.errorString());
}

void writeWholeFile(const QString& path, const QByteArray& bytes, FileAccess access)
{
    writeWholeFileAs(path, path, bytes, access);
}

void writeWholeFileAs(const QString& path, const QString& named, const QByteArray& bytes, FileAccess access)
{
    // A link at the file's name is replaced, never written through: whoever planted it chose where it points.
    const QFileInfo old(path);
    const bool replaces = old.exists() && !old.isSymLink();
    const QFile::Permissions mode = access == FileAccess::OwnerOnly ? OwnerFile
                                    : replaces                      ? QFile::permissions(path)
                                                                    : AnyoneFile;
    QFile draft(draftName(path));
    // Unbuffered, so that a full disk fails the write itself rather than a flush that nothing checks. A new file
    // alone, so that a link planted at the draft's name is never followed either.
    while (!draft.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, mode)) {
        if (QFileInfo(draft.fileName()).isSymLink() || draft.exists()) {
            draft.setFileName(draftName(path));
            continue;
        }
        if (lacksRoom(path, bytes.size()))
            throw diskFull(named, draft.errorString());
        throw writeError(named, fileProblem(draft, FileUse::Write), draft.errorString());
    }
    const auto fail = [&](const QString& said, bool full) {
        const QString problem = fileProblem(draft, FileUse::Write);
        draft.close();
        QFile::remove(draft.fileName());
        if (full || lacksRoom(path, bytes.size()))
            throw diskFull(named, said);
        throw writeError(named, problem, said);
    };
    if (replaces && access != FileAccess::OwnerOnly)
        draft.setPermissions(mode);
    if (draft.write(bytes) != bytes.size())
        fail(draft.errorString(), draft.error() == QFileDevice::ResourceError);
    if (const int code = synced(draft))
        fail(QString::fromLocal8Bit(std::strerror(code)), isDiskFullCode(code));
    draft.close();
    QFile written(draft.fileName());
    if (!written.open(QIODevice::ReadOnly) || written.readAll() != bytes) {
        written.close();
        fail("the draft read back differs from what was written", false);
    }
    written.close();

    replaceFileAs(draft.fileName(), path, named);
}

DiskSync replaceDiskSync(DiskSync sync)
{
    return diskSync.exchange(sync);
}

void replaceFile(const QString& draft, const QString& path)
{
    replaceFileAs(draft, path, path);
}

void replaceFileAs(const QString& draft, const QString& path, const QString& named)
{
    // Unlike QFile::rename() this replaces the old file in one step, and a link itself rather than what it points to.
    std::error_code error;
    std::filesystem::rename(draft.toStdU16String(), path.toStdU16String(), error);
    if (error) {
        QFile::remove(draft);
        throw writeError(named,
                         error == std::errc::permission_denied ? "沒有寫入這個檔案或其資料夾的權限"
                                                               : "無法以新檔取代原檔,原檔保持不變",
                         QString::fromLocal8Bit(error.message().c_str()));
    }
    syncFolder(QFileInfo(path).absolutePath());
}

QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileFailure(file, FileUse::Read);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw fileFailure(file, FileUse::Read);
    return bytes;
}

} // namespace kevra
