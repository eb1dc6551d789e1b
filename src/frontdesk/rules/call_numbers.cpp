/*
 * Keeps running numbers in one-record tables; both the increment and the reset read the record
 * under the table's lock inside a transaction.
 */
#include "frontdesk/rules/call_numbers.h"

#include "schema/tables.h"
#include "store/database.h"

namespace kevra {

namespace {

Row lockedCounterRecord(Database& database, const Table& table)
{
    database.lock(table);
    const std::optional<Row> record = database.first(from(table));
    return record ? *record : database.save(Row(table));
}

} // namespace

qint64 getusesno(Database& database, const Column& counter)
{
    return database.transaction([&] {
        Row record = lockedCounterRecord(database, *counter.table);
        // The column holds the last number given out, not the next: a stored 41 returns 42 and
        // leaves 42 behind.
        const qint64 next = record.value(counter).number().toInt64() + 1;
        record.setValue(counter, Value(Decimal(next)));
        database.save(record);
        return next;
    });
}

QString nextCallNumber(Database& database)
{
    return QString::number(getusesno(database, seqno::usesno));
}

void setCallCounter(Database& database, qint64 last)
{
    database.transaction([&] {
        Row record = lockedCounterRecord(database, seqno::table);
        // A negative value is stored as 0, so the next number is 1.
        record.set(seqno::usesno, Decimal(std::max<qint64>(last, 0)));
        database.save(record);
    });
}

} // namespace kevra
