#pragma once

#include <QString>

namespace kevra {

class Column;
class Database;

/// Hands out the next value of a numeric counter of a one-record table, adding the record when there is none. The
/// read and the increment happen under the table's lock in a transaction of their own, so two tills never get the
/// same number. The counter runs on until it is set back; it does not restart by date.
qint64 getusesno(Database& database, const Column& counter);

/// The call number of the front desk's next sale, as the sale stores it in `useno`: plain digits.
QString nextCallNumber(Database& database);

/// Sets the counter that the next call number follows; 0 starts again at 1.
void setCallCounter(Database& database, qint64 last);

} // namespace kevra
