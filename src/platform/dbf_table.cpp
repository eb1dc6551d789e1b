#include "platform/dbf_table.h"

#include "base/error.h"
#include "base/text.h"
#include "platform/whole_file.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QThread>

#include <shapefil.h>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#endif

namespace kevra {

namespace {

// Writers that append hold this byte, which lies beyond any record, so that readers are never held up.
constexpr qint64 AppendLockOffset = 0x7FFFFFFE;
constexpr int LockAttempts = 100;

/// Held while a record is appended.
class AppendLock {
public:
    explicit AppendLock(const QString& path) : m_file(path)
    {
        if (!m_file.open(QIODevice::ReadWrite))
            throw Error("無法開啟檔案 " + path + "\n" + fileProblem(m_file, FileUse::Write), m_file.errorString());
        for (int attempt = 0; !tryLock(); ++attempt) {
            if (attempt == LockAttempts)
                throw Error("檔案 " + path + " 一直被其他程式鎖住");
            QThread::msleep(50);
        }
    }
    ~AppendLock() { unlock(); }
    Q_DISABLE_COPY_MOVE(AppendLock)

private:
#ifdef Q_OS_WIN
    HANDLE handle()
    {
        return HANDLE(_get_osfhandle(m_file.handle()));
    }
    bool tryLock()
    {
        OVERLAPPED place{};
        place.Offset = DWORD(AppendLockOffset);
        return LockFileEx(handle(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place);
    }
    void unlock()
    {
        OVERLAPPED place{};
        place.Offset = DWORD(AppendLockOffset);
        UnlockFileEx(handle(), 0, 1, 0, &place);
    }
#else
    bool tryLock()
    {
        return control(F_WRLCK);
    }
    void unlock()
    {
        control(F_UNLCK);
    }
    bool control(short type)
    {
        struct flock range {};
        range.l_type = type;
        range.l_whence = SEEK_SET;
        range.l_start = AppendLockOffset;
        range.l_len = 1;
        return fcntl(m_file.handle(), F_SETLK, &range) == 0;
    }
#endif

    QFile m_file;
};

} // namespace

struct DbfTable::Handle {
    QString path;
    DBFHandle table = nullptr;
    ~Handle()
    {
        if (table)
            DBFClose(table);
    }
};

DbfTable::DbfTable(const QString& path, Access access) : m_handle(std::make_unique<Handle>())
{
    m_handle->path = path;
    m_handle->table = DBFOpen(QFile::encodeName(path), access == Access::Read ? "rb" : "rb+");
    if (!m_handle->table)
        throw Error("無法開啟資料表 " + path);
    for (int index = 0, offset = 1; index < DBFGetFieldCount(m_handle->table); ++index) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        DBFGetFieldInfo(m_handle->table, index, name, &width, nullptr);
        m_fields.push_back({name, DBFGetNativeFieldType(m_handle->table, index), width, offset});
        offset += width;
    }
}

DbfTable::~DbfTable() = default;
DbfTable::DbfTable(DbfTable&&) noexcept = default;

const DbfTable::Field* DbfTable::field(QByteArrayView name) const
{
    const auto found = std::ranges::find_if(
        m_fields, [&](const Field& field) { return field.name.compare(name, Qt::CaseInsensitive) == 0; });
    return found == m_fields.end() ? nullptr : &*found;
}

int DbfTable::recordCount() const
{
    return DBFGetRecordCount(m_handle->table);
}

bool DbfTable::isDeleted(int record) const
{
    return DBFIsRecordDeleted(m_handle->table, record);
}

QByteArray DbfTable::raw(int record, const Field* field) const
{
    const char* tuple = field ? DBFReadTuple(m_handle->table, record) : nullptr;
    return tuple ? QByteArray(tuple + field->offset, field->width) : QByteArray();
}

QString DbfTable::text(int record, const Field* field) const
{
    QByteArray bytes = raw(record, field);
    while (bytes.endsWith(' ') || bytes.endsWith('\0'))
        bytes.chop(1);
    return fromCp950(bytes);
}

void DbfTable::append(const std::vector<std::pair<const Field*, QByteArray>>& values)
{
    const int recordLength = m_fields.empty() ? 1 : m_fields.back().offset + m_fields.back().width;
    QByteArray tuple(recordLength, ' ');
    for (const auto& [field, bytes] : values) {
        if (field)
            tuple.replace(field->offset, field->width, bytes.leftJustified(field->width, ' ', true));
    }
    // Reopened under the lock, whose header counts what other writers added meanwhile. Closed before it: on some
    // systems closing any handle of a file frees every lock this program holds on it.
    const QString path = m_handle->path;
    DBFClose(std::exchange(m_handle->table, nullptr));
    const AppendLock lock(path);
    m_handle->table = DBFOpen(QFile::encodeName(path), "rb+");
    if (!m_handle->table || !DBFWriteTuple(m_handle->table, DBFGetRecordCount(m_handle->table), tuple.data()))
        throw Error("無法寫入資料表 " + path);
    DBFUpdateHeader(m_handle->table);
}

QString findFileNoCase(const QString& folder, const QString& name)
{
    const QDir dir(folder.isEmpty() ? "." : folder);
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

QByteArray dbfDate(char type, const QDate& date)
{
    return (type == 'D' ? date.toString("yyyyMMdd") : date.toString(Qt::ISODate)).toLatin1();
}

} // namespace kevra
