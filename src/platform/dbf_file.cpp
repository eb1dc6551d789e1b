#include "platform/dbf_file.h"

#include "base/error.h"
#include "base/text.h"
#include "platform/dbf_header.h"
#include "platform/staged_files.h"

#include <QTemporaryDir>

#include <shapefil.h>

namespace kevra {

namespace {

using Handle = std::unique_ptr<std::remove_pointer_t<DBFHandle>, decltype(&DBFClose)>;

constexpr char CodePage950[] = "LDID/120";

Refusal wrongFormat()
{
    return Refusal("所選擇的匯入檔格式不正確，請確認", Refusal::Tone::Stop);
}

/// The library puts its own suffix on every name, so it is only ever given this one.
class WorkFile {
public:
    QString path() const
    {
        if (!m_folder.isValid())
            throw Error("無法建立暫存檔\n請檢查暫存目錄的權限及磁碟空間", m_folder.errorString());
        return m_folder.filePath("table.dbf");
    }

private:
    QTemporaryDir m_folder;
};

void requireWholeTable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal("找不到檔案", Refusal::Tone::Stop);
    const DbfHeader header = DbfHeader::read(file.read(DbfHeader::Size));
    const std::optional<quint32> records = header.recordsIn(file.size());
    if (!header.hasKnownType() || !records || *records < header.recordCount)
        throw wrongFormat();
}

int characterField(DBFHandle table, const Column& field)
{
    const int index = DBFGetFieldIndex(table, std::string(field.name).c_str());
    if (index < 0 || DBFGetNativeFieldType(table, index) != 'C')
        throw wrongFormat();
    return index;
}

QString decoded(QByteArrayView bytes)
{
    const auto isLead = [](char byte) { return quint8(byte) > 0x80; };
    const auto isTrail = [](quint8 byte) { return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE); };
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        if (!isLead(bytes[index]))
            continue;
        // Programs that count bytes leave half a character at the end of a full field.
        if (++index == bytes.size())
            return fromCp950(bytes.chopped(1));
        if (!isTrail(quint8(bytes[index])))
            throw wrongFormat();
    }
    return fromCp950(bytes);
}

bool writeRecords(DBFHandle table, const std::vector<Column>& fields, const Rows& rows)
{
    bool written = true;
    for (const Column& field : fields)
        written &= DBFAddField(table, field.label().toUpper().toLatin1(), FTString, field.width, 0) >= 0;
    for (int record = 0; const Row& row : rows) {
        for (int index = 0; const Column& field : fields)
            written &=
                DBFWriteStringAttribute(table, record, index++, toCp950(field.kept(row.value(field)).text())) != 0;
        ++record;
    }
    return written;
}

} // namespace

Rows readDbf(const QString& path, const std::vector<Column>& fields)
{
    requireWholeTable(path);
    const WorkFile copy;
    copyFile(path, copy.path());
    const Handle table(DBFOpen(QFile::encodeName(copy.path()), "rb"), DBFClose);
    if (!table)
        throw wrongFormat();

    Row blank;
    std::vector<int> indexes;
    for (const Column& field : fields) {
        blank.put(field, field.empty());
        indexes.push_back(characterField(table.get(), field));
    }
    Rows rows;
    for (int record = 0; record < DBFGetRecordCount(table.get()); ++record) {
        if (DBFIsRecordDeleted(table.get(), record))
            continue;
        Row& row = rows.emplace_back(blank);
        for (size_t index = 0; index < fields.size(); ++index)
            row.setValue(fields[index], decoded(DBFReadStringAttribute(table.get(), record, indexes[index])));
    }
    return rows;
}

void writeDbf(const QString& path, const std::vector<Column>& fields, const Rows& rows)
{
    const WorkFile work;
    Handle table(DBFCreateEx(QFile::encodeName(work.path()), CodePage950), DBFClose);
    const bool written = table && writeRecords(table.get(), fields, rows);
    table.reset();
    // Closing reports no error; only reading back tells of a full disk.
    if (!written || readDbf(work.path(), fields).size() != rows.size())
        throw Error("無法寫入檔案 " + path);

    StagedFiles staged;
    staged.copy(work.path(), path);
    staged.commit();
}

} // namespace kevra
