/*
 * Walks query results by comparing keys in SQL instead of keeping a statement open. Cursor and
 * pager share one device: the order's columns and the row id are compared, as one tuple, with the
 * values of a row already seen, and the database fetches what lies beyond. The cursor holds no
 * position of its own and takes it from the row passed in, while the pager keeps its last row and
 * a count of those delivered.
 */
#include "store/cursor.h"

namespace kevra {

namespace {

/// The rows on one side of `row` in the order of `keys`, the row id breaking ties.
Expr beyond(const Row& row, const Table& table, const std::vector<Column>& keys, std::string_view side)
{
    // With keys (day, no) and a row holding (5, 7) under id 42, ">" asks for (day, no, row_id) >
    // (5, 7, 42). Both lists must keep the same order as `keys()` sorts by.
    std::vector<Expr> fields(keys.begin(), keys.end());
    std::vector<Expr> values;
    for (const Column& key : keys)
        values.emplace_back(row.value(key));
    fields.push_back(rowId(table));
    values.emplace_back(row.id());
    const auto tuple = [](const std::vector<Expr>& parts) {
        return Expr::compose({}, "({})", {Expr::joined(parts, ", ")});
    };
    return detail::compare(tuple(fields), side, tuple(values));
}

} // namespace

Cursor::Cursor(Database& database, const Query& source, std::vector<Column> order)
    : m_database(&database), m_source(source), m_order(std::move(order))
{
}

std::vector<Expr> Cursor::keys() const
{
    std::vector<Expr> keys(m_order.begin(), m_order.end());
    keys.push_back(rowId(table()));
    return keys;
}

std::optional<Row> Cursor::first() const
{
    return find({});
}

std::optional<Row> Cursor::last() const
{
    return m_database->first(m_source.orderByDescending(keys()));
}

std::optional<Row> Cursor::next(const Row& row) const
{
    // The values as read give the position, so an unsaved edit to a key field does not move the
    // walk.
    return find(beyond(row.asRead(), table(), m_order, ">"));
}

std::optional<Row> Cursor::previous(const Row& row) const
{
    return m_database->first(m_source.where(beyond(row.asRead(), table(), m_order, "<")).orderByDescending(keys()));
}

std::optional<Row> Cursor::find(const Expr& condition) const
{
    return m_database->first(m_source.where(condition).orderBy(keys()));
}

Pager::Pager(Database& database, const Query& query, From start)
    : m_database(&database), m_query(query), m_keys(query.plainOrder()), m_backward(start == From::Last)
{
    // A limit picks its rows in the query's own order, so those rows are turned round once they are read.
    if (m_backward && !query.hasLimit())
        m_query = query.reversed();
    if (!m_keys)
        return;
    std::vector<Expr> values = m_query.values();
    for (const Column& key : *m_keys) {
        if (std::ranges::none_of(values, [&](const Expr& value) { return value.result().is(key); }))
            values.emplace_back(key);
    }
    // The keys are added to the selection because `nextPage` takes their values from the last row
    // delivered.
    m_query = m_query.selectOnly(values);
}

Rows Pager::nextPage(int size)
{
    if (m_atEnd)
        return {};
    const std::string_view side = m_backward ? "<" : ">";
    const Query page = m_query.hasLimit() ? m_query
                       : m_keys && m_last ? m_query.where(beyond(*m_last, m_query.table(), *m_keys, side)).limit(size)
                                          : m_query.limit(size, m_delivered);
    Rows rows = m_database->rows(page);
    if (m_backward && m_query.hasLimit())
        std::ranges::reverse(rows);
    m_delivered += int(rows.size());
    // A limited query is delivered whole as a single page, whatever the size asked for. Otherwise
    // a short page ends the run: 20 rows in pages of 10 take a third, empty page to find that out.
    m_atEnd = m_query.hasLimit() || int(rows.size()) < size;
    if (!rows.empty())
        m_last = rows.back();
    return rows;
}

} // namespace kevra
