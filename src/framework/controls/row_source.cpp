#include "framework/controls/row_source.h"

#include "base/text.h"

namespace kevra {

namespace {

constexpr int PageSize = 100;

} // namespace

PagedRows::PagedRows(Database& database, const Query& query) : HeldRows({}), m_pager(database, query)
{
    PagedRows::fetchMore();
}

void PagedRows::fetchMore()
{
    std::ranges::move(m_pager.nextPage(PageSize), std::back_inserter(m_rows));
}

CountedRows::CountedRows(Database& database, Query query, std::vector<RowId> ids)
    : m_ids(std::move(ids)), m_database(database), m_query(std::move(query))
{
}

CountedRows::CountedRows(Database& database, const Query& query) : CountedRows(database, query, {})
{
    database.each(query.selectOnly({rowId(query.table())}), [this](Row&& row) { m_ids.push_back(row.id()); });
}

const Row& CountedRows::at(int index)
{
    if (!m_fetched.contains(m_ids[index])) {
        const int start = index - index % PageSize;
        std::vector<Value> ids;
        for (int place = start; place < std::min(start + PageSize, size()); ++place)
            ids.emplace_back(m_ids[place]);
        m_database.each(m_query.where(isOneOf(rowId(m_query.table()), ids)),
                        [&](Row&& row) { m_fetched.insert_or_assign(row.id(), std::move(row)); });
    }
    // A row deleted meanwhile shows as blank.
    return m_fetched.try_emplace(m_ids[index], m_query.table()).first->second;
}

SortedRows::SortedRows(Database& database, const Query& query, const Expr& sorted, const TextOf& textOf)
    : CountedRows(database, query, {}), m_isNumeric(sorted.result().isNumber())
{
    database.each(query.selectOnly({sorted}),
                  [&](Row&& row) { m_order.push_back(placeOf(textOf(row.at(0)), row.id())); });
    std::stable_sort(m_order.begin(), m_order.end());
    for (const Place& place : m_order)
        m_ids.push_back(place.id);
}

SortedRows::Place SortedRows::placeOf(const QString& text, RowId id) const
{
    return m_isNumeric ? Place{Decimal::parse(text).value_or(0), {}, id} : Place{{}, sortKey(text), id};
}

int SortedRows::seek(const QString& text) const
{
    return int(std::lower_bound(m_order.begin(), m_order.end(), placeOf(text, 0)) - m_order.begin());
}

} // namespace kevra
