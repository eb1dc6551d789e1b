/*
 * Works out what was added, changed and removed by comparing `rows` with the copy kept from
 * reading, and writes it in one transaction. Removals go first, then changed rows, then new ones
 * in parts. Both ways of saving share write(): a null key overwrites, while a given key makes a
 * conflict throw. New line keys come from the header's counter, which is raised only in the header
 * row passed in, so that row needs saving too.
 */
#include "store/lines.h"

#include <QSet>

namespace kevra {

// `rows` is declared before `m_read`, so it is already filled when it is copied here.
Lines::Lines(Database& database, const Query& query) : rows(database.rows(query)), m_table(&query.table()), m_read(rows)
{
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
        // A line that has a key keeps it. With the counter at 5 and keys 3, 0, 0, the new lines
        // get 6 and 7.
        if (line[key] == 0)
            line.set(key, next(header));
    }
}

namespace {

/// The stored row, provided these fields still hold what was read.
Expr asRead(const Row& read, const std::vector<Column>& fields)
{
    Expr target = rowId(*read.table()) == read.id();
    for (const Column& field : fields)
        target = target && field == read.value(field);
    return target;
}

/// False when another workstation deleted it.
bool overwrite(Database& database, const Row& row)
{
    try {
        // An unchanged row counts as written without asking the database, even if it was deleted
        // elsewhere.
        if (row.isChanged())
            database.save(row);
        return true;
    } catch (const StoreError& error) {
        if (error.kind() != StoreError::Kind::Conflict)
            throw;
        return false;
    }
}

} // namespace

Rows Lines::removed() const
{
    // New rows all have id 0, so they never hide a row that was read.
    QSet<RowId> kept;
    for (const Row& row : rows)
        kept << row.id();
    Rows gone;
    std::ranges::copy_if(m_read, std::back_inserter(gone), [&](const Row& read) { return !kept.contains(read.id()); });
    return gone;
}

void Lines::save(Database& database, const std::function<void(int done, int total)>& progress) const
{
    write(database, nullptr, progress);
}

void Lines::saveUnlessChangedElsewhere(Database& database, const std::vector<Column>& key) const
{
    write(database, &key, {});
}

void Lines::write(Database& database, const std::vector<Column>* key,
                  const std::function<void(int done, int total)>& progress) const
{
    // A part at a time, so that thousands of lines tell how far they are.
    constexpr int Part = 1'000;
    // The count and the list of new rows live inside the function, so a second run starts afresh.
    database.transaction([&] {
        int done = 0;
        const auto wrote = [&](int count) {
            // Tells only when a multiple of 1,000 is reached or passed: 999 to 1,000 does, 2,000
            // to 2,500 does not.
            const bool tells = (done + count) / Part > done / Part;
            done += count;
            if (progress && tells)
                progress(done, size());
        };
        for (const Row& read : removed()) {
            if (!key) {
                database.remove(*m_table, rowId(*m_table) == read.id());
            } else if (database.remove(*m_table, asRead(read, *key)) == 0) {
                throw changedElsewhere(*m_table);
            }
        }
        Rows added;
        for (const Row& row : rows) {
            if (row.isNew()) {
                added.push_back(row);
                continue;
            }
            if (key) {
                if (row.isChanged())
                    database.save(row, OnConflict::FailOnSameFields, *key);
            } else if (!overwrite(database, row)) {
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
