#include "store/lines.h"

#include <QSet>

namespace kevra {

Lines::Lines(Database& database, const Query& query) : rows(database.rows(query)), m_table(&query.table())
{
    for (const Row& row : rows)
        m_readIds.push_back(row.id());
}

void Lines::stamp(const Column& field, const Value& value)
{
    for (Row& row : rows)
        row.setValue(field, value);
}

void Lines::renumber(const Column& field)
{
    for (int number = 0; Row & row : rows)
        row.setValue(field, ++number);
}

int LineKeys::next(Row& header) const
{
    return header.set(counter, header[counter] + 1)[counter];
}

void LineKeys::handOut(Row& header, Lines& lines) const
{
    for (Row& line : lines) {
        if (line[key] == 0)
            line.set(key, next(header));
    }
}

void Lines::save(Database& database, const std::function<void(int done, int total)>& progress) const
{
    // A part at a time, so that thousands of lines tell how far they are.
    constexpr int Part = 1'000;
    QSet<RowId> kept;
    for (const Row& row : rows)
        kept << row.id();

    database.transaction([&] {
        int done = 0;
        const auto wrote = [&](int count) {
            const bool tells = (done + count) / Part > done / Part;
            done += count;
            if (progress && tells)
                progress(done, size());
        };
        for (const RowId id : m_readIds) {
            if (!kept.contains(id))
                database.remove(*m_table, rowId(*m_table) == id);
        }
        Rows added;
        for (const Row& row : rows) {
            if (row.isNew()) {
                added.push_back(row);
                continue;
            }
            try {
                if (row.isChanged())
                    database.save(row);
            } catch (const StoreError& error) {
                if (error.kind() != StoreError::Kind::Conflict)
                    throw;
                added.push_back(row.asNew()); // deleted elsewhere; the last save wins
                continue;
            }
            wrote(1);
        }
        for (auto part = added.begin(); part != added.end();) {
            const auto end = part + std::min<qsizetype>(Part, added.end() - part);
            database.insert(Rows(part, end));
            wrote(int(end - part));
            part = end;
        }
    });
}

} // namespace kevra
