/*
 * Plays the host's side of two dBASE tables through shapelib. create() lays out the fields once;
 * append() and rows() then work on whole raw records at fixed offsets, so the field list,
 * RecordLength and those offsets must change together. Each operation opens its file and closes it
 * again, so no handle is kept between calls.
 */
#include "support/telephony_host.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <shapefil.h>

namespace kevra {

namespace {

// One byte for the deletion mark, then the widths from create(): 1 + 25 + 2 + 6 + 1 + 8 + 8 + 8 =
// 59.
constexpr int RecordLength = 59;

void create(const QString& path)
{
    DBFHandle table = DBFCreateEx(QFile::encodeName(path), "LDID/120");
    // The host's own widths and types, with a field of its own between ours.
    DBFAddNativeFieldType(table, "CALLID", 'C', 25, 0);
    DBFAddNativeFieldType(table, "LINENO", 'N', 2, 0);
    DBFAddNativeFieldType(table, "TELIDNO", 'C', 6, 0);
    DBFAddNativeFieldType(table, "WSTATUS", 'C', 1, 0);
    DBFAddNativeFieldType(table, "DATADATE", 'D', 8, 0);
    DBFAddNativeFieldType(table, "TTIME", 'C', 8, 0);
    DBFAddNativeFieldType(table, "DATEM", 'T', 8, 0);
    DBFClose(table);
}

// A 'T' field holds two little-endian 32-bit numbers: the Julian day, then the milliseconds since
// midnight. Noon on 1 January 2000 gives 2451545 and 43200000. An invalid stamp gives eight
// blanks.
QByteArray stampBytes(const QDateTime& stamp)
{
    if (!stamp.isValid())
        return QByteArray(8, ' ');
    QByteArray bytes(8, '\0');
    const qint64 day = stamp.date().toJulianDay();
    qToLittleEndian<qint32>(qint32(day), bytes.data());
    qToLittleEndian<qint32>(stamp.time().msecsSinceStartOfDay(), bytes.data() + 4);
    return bytes;
}

} // namespace

TelephonyHost::TelephonyHost(QString folder, bool withCopies, const QString& callsName, const QString& copiesName)
    : m_calls(QDir(folder).filePath(callsName)), m_copies(QDir(folder).filePath(copiesName))
{
    create(m_calls);
    if (withCopies)
        create(m_copies);
}

void TelephonyHost::ring(const QString& number, const QString& extension, const QDateTime& stamp)
{
    append(m_calls, {.callid = number, .telidno = extension, .wstatus = "1", .stamp = stamp});
}

void TelephonyHost::append(const QString& path, const HostRow& row)
{
    DBFHandle table = DBFOpen(QFile::encodeName(path), "rb+");
    const int record = DBFGetRecordCount(table);
    QByteArray tuple(RecordLength, ' ');
    // Pads or cuts to exactly the width, so that the tuple keeps its length and no field shifts
    // the ones after it.
    const auto put = [&](int offset, int width, const QByteArray& bytes) {
        tuple.replace(offset, width, bytes.leftJustified(width, ' ', true));
    };
    put(1, 25, row.callid.toLatin1());
    // Bytes 26 and 27, LINENO, stay blank.
    put(28, 6, row.telidno.toLatin1());
    put(34, 1, row.wstatus.toLatin1());
    put(35, 8, row.datadate.toLatin1());
    put(43, 8, row.ttime.toLatin1());
    put(51, 8, stampBytes(row.stamp));
    if (row.isDeleted)
        tuple[0] = '*';
    // Writing at the index that equals the count adds a record.
    DBFWriteTuple(table, record, tuple.data());
    DBFClose(table);
}

// A file that cannot be opened gives no rows. The stamp is not read back, so it is invalid in each
// row returned.
std::vector<HostRow> TelephonyHost::rows(const QString& path) const
{
    std::vector<HostRow> rows;
    DBFHandle table = DBFOpen(QFile::encodeName(path), "rb");
    if (!table)
        return rows;
    for (int record = 0; record < DBFGetRecordCount(table); ++record) {
        const QByteArray tuple(DBFReadTuple(table, record), RecordLength);
        const auto text = [&](int offset, int width) {
            return QString::fromLatin1(tuple.mid(offset, width)).trimmed();
        };
        rows.push_back({.callid = text(1, 25),
                        .telidno = text(28, 6),
                        .wstatus = text(34, 1),
                        .datadate = text(35, 8),
                        .ttime = text(43, 8),
                        .isDeleted = tuple[0] == '*'});
    }
    DBFClose(table);
    return rows;
}

void TelephonyHost::hangUp(const QString& number)
{
    DBFHandle table = DBFOpen(QFile::encodeName(m_calls), "rb+");
    const int field = DBFGetFieldIndex(table, "WSTATUS");
    const int callid = DBFGetFieldIndex(table, "CALLID");
    for (int record = 0; record < DBFGetRecordCount(table); ++record) {
        // Each row with that number changes, not just the newest.
        if (QString::fromLatin1(DBFReadStringAttribute(table, record, callid)).trimmed() == number)
            DBFWriteStringAttribute(table, record, field, "0");
    }
    DBFClose(table);
}

} // namespace kevra
