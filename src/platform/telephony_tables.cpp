#include "platform/telephony_tables.h"

#include "base/error.h"
#include "base/text.h"
#include "platform/dbf_table.h"

#include <QtEndian>

namespace kevra {

namespace {

constexpr char Calls[] = "fstatus.dbf";
constexpr char Copies[] = "tfstatus.dbf";
constexpr char IncomingCall[] = "1";
constexpr char DialRequestRow[] = "2";

/// The table's file, or empty. The name runs on from the folder text as it is, separator or not.
QString tablePath(const QString& folder, const QString& name)
{
    QString path = folder + name;
#ifndef Q_OS_WIN
    path.replace(u'\\', u'/');
#endif
    const qsizetype split = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
    return findFileNoCase(path.left(split), path.mid(split));
}

/// The host's time stamp in an order that sorts as it does: a date-time field by its day and milliseconds, any other
/// field by its text.
QByteArray stampOrder(const QByteArray& stamp, char type)
{
    if ((type != 'T' && type != '@') || stamp.size() < 8)
        return stamp;
    const qint64 day = qFromLittleEndian<qint32>(stamp.constData());
    const qint64 milliseconds = qFromLittleEndian<qint32>(stamp.constData() + 4);
    return QByteArray::number(day * 86'400'000 + milliseconds, 16).rightJustified(16, '0');
}

} // namespace

std::optional<std::vector<HostCall>> waitingCalls(const QString& folder)
{
    const QString path = tablePath(folder, Calls);
    if (path.isEmpty())
        return {};
    const DbfTable table(path, DbfTable::Access::Read);
    const DbfTable::Field* number = table.field("callid");
    const DbfTable::Field* extension = table.field("telidno");
    const DbfTable::Field* status = table.field("wstatus");
    const DbfTable::Field* stamp = table.field("datem");
    if (!number || !status)
        throw Error("來電狀態表欄位不正確 " + path);

    std::vector<std::pair<QByteArray, HostCall>> calls;
    for (int record = 0; record < table.recordCount(); ++record) {
        if (!table.isDeleted(record) && table.text(record, status).trimmed() == IncomingCall)
            calls.push_back({stampOrder(table.raw(record, stamp), stamp ? stamp->type : 'C'),
                             {table.text(record, number), table.text(record, extension)}});
    }
    std::ranges::stable_sort(calls, {}, &std::pair<QByteArray, HostCall>::first);
    std::vector<HostCall> ordered;
    for (auto& [order, call] : calls)
        ordered.push_back(std::move(call));
    return ordered;
}

void requestDial(const QString& folder, const DialRequest& request)
{
    const QString callsPath = tablePath(folder, Calls);
    const QString copiesPath = tablePath(folder, Copies);
    if (callsPath.isEmpty() || copiesPath.isEmpty())
        throw Refusal("撥號主機設定錯誤,請檢查");
    if (request.number.isEmpty())
        return;
    // Both are opened before either is written, so that one cannot get a row the other lacks.
    std::vector<DbfTable> tables;
    tables.emplace_back(callsPath, DbfTable::Access::Append);
    tables.emplace_back(copiesPath, DbfTable::Access::Append);
    for (DbfTable& table : tables) {
        const DbfTable::Field* date = table.field("datadate");
        table.append({{table.field("callid"), toCp950(request.number)},
                      {table.field("telidno"), toCp950(request.extension)},
                      {table.field("wstatus"), DialRequestRow},
                      {date, date ? dbfDate(date->type, request.at.date()) : QByteArray()},
                      {table.field("ttime"), request.at.toString("HH:mm").toLatin1()}});
    }
}

} // namespace kevra
