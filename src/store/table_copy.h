#pragma once

#include "store/database.h"

namespace kevra {

// Copies go from either engine to either engine and keep the stored order of the rows.

/// Called now and then during long work, also without a step forward. It may throw to give the work up.
using Progress = std::function<void(int done, int total)>;

/// Tells `progress` of one stage of a longer work as its share of the bar, from `from` to `to` of `whole`; nothing
/// when there is no `progress`.
inline Progress stageOf(const Progress& progress, int from, int to, int whole)
{
    if (!progress)
        return {};
    return [=](int done, int total) { progress(from + int(qint64(to - from) * done / std::max(total, 1)), whole); };
}

/// The tables that have a row id, whichever version made them. Other programs may keep tables beside them.
QStringList ownTables(Database& database);

/// Copies every own table as it is stored, all at one moment, into a database without tables, and then compares what
/// arrived with what was sent. Indexes are left out.
void copyDatabase(Database& source, Database& copy, const Progress& progress);

/// Appends the rows of the source's table of that name, if it has one. Fields are matched by name and take the type and
/// width of `table`; `pulse` is called every few thousand rows.
void appendTable(Database& source, Database& target, const Table& table, const std::function<void()>& pulse);

/// Carries the row ids over when tables are dropped and made anew, so that a row read before cannot hit a newer one.
class RowIdMarks {
public:
    explicit RowIdMarks(Database& database);

    /// For a table that is new and still empty.
    void resume(const Table& table) const;

private:
    Database& m_database;
    QHash<QString, RowId> m_lastIds;
};

} // namespace kevra
