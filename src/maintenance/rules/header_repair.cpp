/*
 * Repairs table and memo headers in place, taking the true values from the file's length. Both
 * table repairs let DbfHeader work out how many records fit and compare that with the stored
 * count. ufixdbf refuses a type it does not know and touches only the count, while fixTable also
 * rewrites the type byte. ufixfpt needs no comparison and writes its eight header bytes each time.
 */
#include "maintenance/rules/header_repair.h"

#include "platform/dbf_header.h"
#include "platform/staged_files.h"

#include <QtEndian>

namespace kevra {

namespace {

constexpr int ShortestHeader = 65;
constexpr char StandardType = 0x30;
constexpr int MemoHeaderSize = 8;
constexpr int BlockSizeOffset = 6;

// ReadWrite alone would create a missing file, so ExistingOnly keeps a mistyped path from leaving
// an empty one behind.
bool openForRepair(QFile& file)
{
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

int openFailure(const QFile& file)
{
    return file.exists() ? repair::AccessDenied : repair::FileNotFound;
}

// The flush makes a failed write show in the answer here instead of going unnoticed when the file
// closes.
bool writeAt(QFile& file, int offset, const QByteArray& bytes)
{
    return file.seek(offset) && file.write(bytes) == bytes.size() && file.flush();
}

bool writeCount(QFile& file, quint32 count)
{
    QByteArray bytes(sizeof count, '\0');
    qToLittleEndian(count, bytes.data());
    return writeAt(file, DbfHeader::RecordCountOffset, bytes);
}

} // namespace

int ufixdbf(const QString& path)
{
    QFile file(path);
    if (!openForRepair(file))
        return openFailure(file);
    if (file.size() < ShortestHeader)
        return repair::TooShort;
    const DbfHeader header = DbfHeader::read(file.read(DbfHeader::Size));
    if (!header.hasKnownType())
        return repair::UnknownType;
    const std::optional<quint32> records = header.recordsIn(file.size());
    // A header that claims to reach past the end of the file is refused before its count is
    // trusted.
    if (!records || header.headerLength < ShortestHeader || header.headerLength > file.size())
        return repair::BadHeader;
    if (*records == header.recordCount)
        return 0;
    return writeCount(file, *records) ? header.type : repair::AccessDenied;
}

int ufixfpt(const QString& path)
{
    QFile file(path);
    if (!openForRepair(file))
        return openFailure(file);
    QByteArray header = file.read(MemoHeaderSize);
    if (header.size() < MemoHeaderSize)
        return repair::TooShort;
    // At least 1, because a stored block size of 0 would divide by zero below.
    const qint64 blockSize = std::max<qint64>(1, qFromBigEndian<quint16>(header.data() + BlockSizeOffset));
    // Rounded up: 1000 bytes in blocks of 64 give (1000 + 63) / 64 = 16, the first block past the
    // data.
    qToBigEndian(quint32((file.size() + blockSize - 1) / blockSize), header.data());
    header[4] = header[5] = '\0';
    return writeAt(file, 0, header) ? 0 : repair::AccessDenied;
}

int fixTable(const QString& path, bool keepCopy, const std::function<void(RepairStep)>& onStep)
{
    QFile file(path);
    if (!openForRepair(file))
        return repair::FileNotFound;
    // Copied before the first write, so the copy holds the unrepaired bytes; a four-character
    // ending such as `.dbf` gives way to `.FIX`.
    if (keepCopy)
        copyFile(path, path.chopped(std::min<qsizetype>(4, QFileInfo(path).fileName().size())) + ".FIX");
    const DbfHeader header = DbfHeader::read(file.read(DbfHeader::Size));
    const std::optional<quint32> records = header.recordsIn(file.size());
    if (!records)
        return repair::BadHeader;

    onStep(RepairStep::CheckingType);
    // 0x31 and 0x32 are turned into the standard type even where the header knows them.
    const bool wrongType = !header.hasKnownType() || header.type == 0x31 || header.type == 0x32;
    const bool wrongCount = *records != header.recordCount;
    if ((wrongType && !writeAt(file, 0, QByteArray(1, StandardType))) || (wrongCount && !writeCount(file, *records)))
        return repair::AccessDenied;
    onStep(wrongCount ? RepairStep::CountRepaired : RepairStep::CountSound);
    // The two flags add up to 0, 1 or 2 repairs.
    return wrongType + wrongCount;
}

} // namespace kevra
