/*
 * Gives a list its rows by position without reading the whole query's rows at once. PagedRows
 * keeps an unbroken run from one end of the query and lengthens it page by page in its pager's
 * direction. CountedRows reads all ids first and fetches the rows in blocks when at() needs them;
 * SortedRows only puts those addresses in another order.
 */
#include "framework/controls/row_source.h"

#include "base/text.h"

namespace kevra {

namespace {

constexpr int PageSize = 100;

} // namespace

PagedRows::PagedRows(Database& database, const Query& query)
    : HeldRows({}), m_database(database), m_query(query), m_pager(database, query)
{
    m_rows = m_pager.nextPage(PageSize);
}

void PagedRows::fetchMore()
{
    // A backward pager's next page belongs before the rows at hand, so it must not be appended
    // here.
    if (!m_pager.goesBackward())
        std::ranges::move(m_pager.nextPage(PageSize), std::back_inserter(m_rows));
}

int PagedRows::fetchEarlier()
{
    if (!m_pager.goesBackward())
        return 0;
    Rows page = m_pager.nextPage(PageSize);
    // A backward pager yields the last row first, hence the reversal: with rows 901 to 1000 at
    // hand, the page comes as 900 down to 801 and goes in front as 801 to 900.
    m_rows.insert(m_rows.begin(), std::make_move_iterator(page.rbegin()), std::make_move_iterator(page.rend()));
    return int(page.size());
}

// Each reads its page before it changes anything, so that a failure leaves the list as it was.
bool PagedRows::fetchFirst()
{
    if (!hasEarlier())
        return false;
    Pager onward(m_database, m_query);
    m_rows = onward.nextPage(PageSize);
    m_pager = std::move(onward);
    return true;
}

bool PagedRows::fetchLast()
{
    // This is also false once the pager goes backward, as the last row is then already at hand.
    if (!hasMore())
        return false;
    Pager backward(m_database, m_query, Pager::From::Last);
    Rows page = backward.nextPage(PageSize);
    m_rows.assign(std::make_move_iterator(page.rbegin()), std::make_move_iterator(page.rend()));
    m_pager = std::move(backward);
    return true;
}

CountedRows::CountedRows(Database& database, Query query, std::vector<Address> addresses)
    : m_addresses(std::move(addresses)), m_database(database), m_query(std::move(query))
{
}

CountedRows::CountedRows(Database& database, const Query& query) : CountedRows(database, query, {})
{
    scan(rowId(query.table()), [this](Address address, const Value&) { m_addresses.push_back(address); });
}

void CountedRows::scan(const Expr& value, const std::function<void(Address, const Value&)>& take) const
{
    // Numbers the repeats of an id in query order: ids 7, 9, 7 become (7, 0), (9, 0), (7, 1).
    std::unordered_map<RowId, int> seen;
    m_database.each(m_query.selectOnly({value}), [&](Row&& row) { take({row.id(), seen[row.id()]++}, row.at(0)); });
}

const Row& CountedRows::at(int index)
{
    const auto [id, repeat] = m_addresses[index];
    if (!m_fetched.contains(id)) {
        // Index 250 fetches the block from 200 to 299, cut off at size(). Ids fetched before are
        // left out, since a second fetch would append their rows again and upset the repeat
        // numbers.
        const int start = index - index % PageSize;
        std::vector<Value> ids;
        for (int place = start; place < std::min(start + PageSize, size()); ++place) {
            if (!m_fetched.contains(m_addresses[place].id))
                ids.emplace_back(m_addresses[place].id);
        }
        for (Row& row : m_database.rows(m_query.where(isOneOf(rowId(m_query.table()), ids))))
            m_fetched[row.id()].push_back(std::move(row));
    }
    // A row deleted meanwhile shows as blank.
    Rows& rows = m_fetched[id];
    // The blank is kept under the id, so a vanished row is not queried again.
    while (std::ssize(rows) <= repeat)
        rows.emplace_back(m_query.table());
    return rows[repeat];
}

SortedRows::SortedRows(Database& database, const Query& query, const Expr& sorted, const TextOf& textOf)
    : CountedRows(database, query, {}), m_isNumeric(sorted.result().isNumber())
{
    scan(sorted, [&](Address address, const Value& value) { m_order.push_back(placeOf(textOf(value), address)); });
    // Being stable, the sort leaves rows with equal places in the query's order.
    std::stable_sort(m_order.begin(), m_order.end());
    for (const Place& place : m_order)
        m_addresses.push_back(place.address);
}

SortedRows::Place SortedRows::placeOf(const QString& text, Address address) const
{
    // Only one of number and key is filled, so the other compares equal. Text that is no number
    // sorts as 0.
    return m_isNumeric ? Place{Decimal::parse(text).value_or(0), {}, address} : Place{{}, sortKey(text), address};
}

int SortedRows::seek(const QString& text) const
{
    // m_order and m_addresses run in step, so the position found is a row index: among 10, 20, 20,
    // 30, seeking 20 gives 1, 25 gives 3 and 40 gives 4, which is size().
    return int(std::lower_bound(m_order.begin(), m_order.end(), placeOf(text)) - m_order.begin());
}

} // namespace kevra
