/*
 * Keeps rows read from the database in three maps: answers by query, rows by table, key column and
 * value, and the last value of each finder. A lookup reads the database only on a miss, and
 * remembers that nothing was found just as it remembers a row. remember() and rememberRows() fill
 * entries ahead, so that remembered() and row() then find them without a query.
 */
#include "framework/forms/row_cache.h"

#include "store/parameters.h"

#include <set>

namespace kevra {

namespace {

std::pair<QString, QStringList> rememberedAs(const Query& query)
{
    const Expr statement = query.limit(1).statement();
    QStringList parameters;
    for (const Value& parameter : statement.parameters())
        parameters << parameter.text();
    return {statement.sql(), parameters};
}

/// As a condition's parameter holds it, so that values match here as they do in SQL.
} // namespace

bool RowCache::remembers(const Query& query) const
{
    return m_queries.contains(rememberedAs(query));
}

void RowCache::remember(const Query& query, std::optional<Row> row)
{
    m_queries.insert_or_assign(rememberedAs(query), std::move(row));
}

std::optional<Row> RowCache::remembered(const Query& query)
{
    // The empty entry goes in before the read, so a read that throws must take it out again, or it
    // would pass for a query without rows.
    const auto [place, isNew] = m_queries.try_emplace(rememberedAs(query));
    if (isNew) {
        try {
            place->second = m_database().first(query);
        } catch (...) {
            m_queries.erase(place);
            throw;
        }
    }
    return place->second;
}

void RowCache::followFinder(const Column& key, const Value& value, const Column& finder, const Row* holder)
{
    const auto [place, isNew] = m_finders.try_emplace({holder, finder.table, finder.name, key.name}, value);
    if (isNew || place->second == value)
        return;
    // When a finder goes from A to B, the row of A is dropped, so a return to A reads it anew.
    m_rows.erase({key.table, key.name, place->second});
    place->second = value;
}

std::optional<Row> RowCache::row(const Column& key, const Value& value, const Column* finder, const Row* holder)
{
    const Value wanted = asParameter(value);
    if (finder)
        followFinder(key, wanted, *finder, holder);
    const auto place = m_rows.find({key.table, key.name, wanted});
    if (place != m_rows.end())
        return place->second;
    const std::optional<Row> row = m_database().first(from(*key.table).where(key == value));
    // The key holds the table's address and a view of the column's name, so both must outlive the
    // entry.
    m_rows.try_emplace({key.table, key.name, wanted}, row);
    return row;
}

void RowCache::rememberRows(const Column& key, const std::vector<Value>& values)
{
    std::set<Value> wanted;
    for (const Value& value : values) {
        // Values past the limit are left out here; row() reads them singly when asked.
        if (wanted.size() < MostValuesInCondition && !m_rows.contains({key.table, key.name, asParameter(value)}))
            wanted.insert(asParameter(value));
    }
    if (wanted.empty())
        return;
    std::map<Value, Row> found;
    for (Row& row : m_database().rows(from(*key.table).where(isOneOf(key, {wanted.begin(), wanted.end()})))) {
        const Value value = row.value(key);
        found.try_emplace(value, std::move(row)); // the first in stored order, as row() reads it
    }
    for (const Value& value : wanted) {
        const auto row = found.find(value);
        m_rows.try_emplace({key.table, key.name, value},
                           row == found.end() ? std::nullopt : std::optional<Row>(row->second));
    }
}

void RowCache::forget()
{
    m_queries.clear();
    m_rows.clear();
    m_finders.clear();
}

} // namespace kevra
