/*
 * Records when staff start and stop work as rows of tsclasslog, one for each clock-in, and works
 * out the hours. A clock-in creates the row; clock-out, overtime start and overtime end then fill
 * in more of that row, in that order. The stage a row has reached is read from which of its time
 * fields are still blank, both when punch decides whether to refuse and when onDuty lists who is
 * present.
 */
#include "frontdesk/rules/staff_clock.h"

#include "base/error.h"
#include "base/text.h"
#include "schema/tables.h"
#include "store/database.h"

namespace kevra {

namespace {

constexpr auto WorkType = textField("worktype", 6);

// Seconds are dropped, and punch works out hours from this text, so the stored hours agree with
// the stored times. In at 08:00:50 and out at 16:00:10 count as 08:00 to 16:00, which is 8 hours.
QString timeText(const QDateTime& moment)
{
    return moment.time().toString("HH:mm");
}

QDateTime momentOf(QDate day, const QString& time)
{
    return {day, QTime::fromString(time.trimmed().left(5), "HH:mm")};
}

/// The latest of the staff member's periods that the condition picks, by clock-in date and time.
std::optional<Row> latest(Database& database, const QString& salesno, const Expr& condition)
{
    // punch writes times as zero-padded "HH:mm" text, so sorting them as text also sorts them by
    // time.
    return database.first(from(tsclasslog::table)
                              .where(tsclasslog::salesno == salesno && condition)
                              .orderByDescending({tsclasslog::datadate, tsclasslog::mtime})
                              .limit(1));
}

Expr fromYesterday(QDate today)
{
    // Reaching back one day lets a shift begun before midnight be closed after it; an older open
    // row is not picked up.
    return tsclasslog::datadate == today || tsclasslog::datadate == today.addDays(-1);
}

} // namespace

QString staffName(Database& database, const QString& salesno)
{
    return database.lookup(sales::salesname, sales::salesno == salesno);
}

int workedHours(const QDateTime& from, const QDateTime& to)
{
    // Integer division drops the part hour: 08:00 to 16:59 is 32340 seconds and gives 8.
    return int(from.secsTo(to) / 3600);
}

Decimal overtimeHours(const QDateTime& from, const QDateTime& to)
{
    // Whole minutes are taken first, then divided as decimals: 100 minutes is 1.666… hours and
    // becomes 1.7.
    return (Decimal(from.secsTo(to) / 60) / Decimal(60)).rounded(1);
}

QString punch(Database& database, Punch kind, const QString& salesno, const QDateTime& now)
{
    const QDate today = now.date();
    const QString time = timeText(now);
    // Two tills confirming the same person at once must not both find them off duty.
    database.transaction([&] {
        database.lockKey(tsclasslog::salesno, salesno);
        switch (kind) {
        case Punch::In:
            // An open row dated today blocks the clock-in; one left open yesterday does not, nor
            // do periods already closed today.
            if (database.exists(from(tsclasslog::table)
                                    .where(tsclasslog::salesno == salesno && tsclasslog::datadate == today
                                           && tsclasslog::mltime == QString())))
                throw Refusal("目前已上班");
            database.save(
                Row(tsclasslog::table,
                    {{tsclasslog::salesno, salesno}, {tsclasslog::datadate, today}, {tsclasslog::mtime, time}}));
            return;
        case Punch::Out: {
            std::optional<Row> period =
                latest(database, salesno, tsclasslog::mltime == QString() && fromYesterday(today));
            if (!period)
                throw Refusal("尚未上班");
            const QDateTime began = momentOf((*period)[tsclasslog::datadate], (*period)[tsclasslog::mtime]);
            period->set(tsclasslog::mltime, time);
            // datadate keeps the clock-in day while datadate2 takes the clock-out day: in at 22:00
            // yesterday and out at 06:00 today gives 8 hours.
            period->set(tsclasslog::datadate2, today);
            period->set(tsclasslog::mhour,
                        Decimal(workedHours(began, QDateTime(today, QTime::fromString(time, "HH:mm")))));
            database.save(*period);
            return;
        }
        case Punch::OvertimeStart: {
            std::optional<Row> period = latest(database, salesno,
                                               tsclasslog::mltime != QString() && tsclasslog::datadate2 == today
                                                   && tsclasslog::ovmltime == QString());
            if (!period)
                throw Refusal("目前未下班");
            // The query has left out periods whose overtime ended, so a start time found here
            // means overtime is still running.
            if (!isBlank((*period)[tsclasslog::ovmtime]))
                throw Refusal("目前加班中");
            period->set(tsclasslog::ovmtime, time);
            database.save(*period);
            return;
        }
        case Punch::OvertimeEnd: {
            std::optional<Row> period =
                latest(database, salesno, tsclasslog::ovmltime == QString() && fromYesterday(today));
            if (!period)
                throw Refusal("尚未上班");
            // The query also matches rows still on duty or clocked out without overtime; the blank
            // start time tells them from running overtime.
            if (isBlank((*period)[tsclasslog::ovmtime]))
                throw Refusal("未開始加班");
            // OvertimeStart accepts a row only when its datadate2 is the current day, so that date
            // is also the day the overtime began.
            const QDateTime began = momentOf((*period)[tsclasslog::datadate2], (*period)[tsclasslog::ovmtime]);
            period->set(tsclasslog::ovmltime, time);
            period->set(tsclasslog::ovmhour, overtimeHours(began, QDateTime(today, QTime::fromString(time, "HH:mm"))));
            period->set(tsclasslog::datadate3, today);
            database.save(*period);
            return;
        }
        }
    });
    return time;
}

Rows onDuty(Database& database, QDate day)
{
    Rows list;
    for (const Row& period : database.rows(from(tsclasslog::table).where(tsclasslog::datadate == day))) {
        const bool onOvertime = !isBlank(period[tsclasslog::mltime]) && !isBlank(period[tsclasslog::ovmtime])
                                && isBlank(period[tsclasslog::ovmltime]);
        if (!isBlank(period[tsclasslog::mltime]) && !onOvertime)
            continue;
        // For overtime, mtime carries the overtime start instead of the clock-in: in at 08:00, out
        // at 17:00 and overtime from 18:00 lists 18:00.
        list.push_back(Row{{tsclasslog::salesno, period[tsclasslog::salesno]},
                           {sales::salesname, staffName(database, period[tsclasslog::salesno])},
                           {WorkType, QString(onOvertime ? "加班" : "上班")},
                           {tsclasslog::mtime, period[onOvertime ? tsclasslog::ovmtime : tsclasslog::mtime]}});
    }
    return list;
}

} // namespace kevra
