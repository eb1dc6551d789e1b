#include "reports/reports/first_rows.h"

namespace kevra {

namespace {

using Key = std::vector<Value>;

constexpr size_t RowsPerQuery = 500;

Key keyOf(const Row& row, const std::vector<Column>& keys)
{
    Key key;
    for (const Column& column : keys)
        key.push_back(row.value(column));
    return key;
}

std::map<Key, Row> firstRows(Database& database, const Query& selection, const std::vector<Column>& keys)
{
    const Expr id = rowId(*keys.front().table);
    std::vector<Value> ids;
    database.each(selection.selectOnly({minimum(id)}).groupBy({keys.begin(), keys.end()}).unordered(),
                  [&](Row&& group) { ids.push_back(group.at(0)); });

    std::map<Key, Row> rows;
    for (size_t start = 0; start < ids.size(); start += RowsPerQuery) {
        const std::vector<Value> some(ids.begin() + start, ids.begin() + std::min(start + RowsPerQuery, ids.size()));
        database.each(selection.where(isOneOf(id, some)),
                      [&](Row&& row) { rows.try_emplace(keyOf(row, keys), std::move(row)); });
    }
    return rows;
}

} // namespace

void addFirstRows(Database& database, const Row& criteria, Rows& totals, const Query& selection,
                  const std::vector<Column>& keys)
{
    if (!criteria.has(criterion::allColumns) || !criteria[criterion::allColumns])
        return;
    const std::map<Key, Row> firsts = firstRows(database, selection, keys);
    const std::vector<Expr> wanted = selection.values();
    for (Row& total : totals) {
        // Another workstation may have deleted the group meanwhile.
        const auto first = firsts.find(keyOf(total, keys));
        for (int index = 0; index < std::ssize(wanted); ++index) {
            const Column& column = wanted[index].result();
            if (!total.has(column))
                total.put(column, first == firsts.end() ? column.empty() : first->second.at(index));
        }
    }
}

} // namespace kevra
