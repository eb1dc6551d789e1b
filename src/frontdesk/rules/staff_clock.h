#pragma once

#include "store/row.h"

#include <QDateTime>

namespace kevra {

class Database;

enum class Punch { In, Out, OvertimeStart, OvertimeEnd };

/// Records the punch of a member of staff at that moment and answers the time recorded, "hh:mm". Throws Refusal when
/// their periods do not allow it: clocked in already, not clocked in, not off duty, on overtime, no overtime begun.
QString punch(Database& database, Punch kind, const QString& salesno, const QDateTime& now);

/// Who is on duty or on overtime since a clock-in of that day, with `salesno`, `salesname`, `worktype` and `mtime`.
Rows onDuty(Database& database, QDate day);

/// The name of a member of staff, blank when the code is not in the table.
QString staffName(Database& database, const QString& salesno);

/// Whole hours between a clock-in and a clock-out; hours to one decimal for overtime.
int workedHours(const QDateTime& from, const QDateTime& to);
Decimal overtimeHours(const QDateTime& from, const QDateTime& to);

} // namespace kevra
