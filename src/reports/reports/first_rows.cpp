/*
 * Fills the columns that a totalled report lacks from one stored row of each group, and does
 * nothing unless the criteria set the all-columns flag. The lowest row id of each group is found
 * first, those rows are read in batches into a map by key, and each total then looks up its own
 * key there. The two overloads differ in the shape of the totals: separate rows, or a table that
 * is widened once for all its rows.
 */
#include "reports/reports/first_rows.h"

#include "store/parameters.h"

namespace kevra {

namespace {

using Key = std::vector<Value>;

// The values follow the order of `keys`, so the keys of a stored row and of a total match only
// when both are built from the same list.
Key keyOf(const Row& row, const std::vector<Column>& keys)
{
    Key key;
    for (const Column& column : keys)
        key.push_back(row.value(column));
    return key;
}

std::map<Key, Row> firstRows(Database& database, const Query& selection, const std::vector<Column>& keys)
{
    // The table is taken from the first key, so `keys` must not be empty.
    const Expr id = rowId(*keys.front().table);
    std::vector<Value> ids;
    database.each(selection.selectOnly({minimum(id)}).groupBy({keys.begin(), keys.end()}).unordered(),
                  [&](Row&& group) { ids.push_back(group.at(0)); });

    std::map<Key, Row> rows;
    inBatches(ids, [&](const std::vector<Value>& some) {
        // A join can give several rows for one id; try_emplace keeps the one that arrives first.
        database.each(selection.where(isOneOf(id, some)),
                      [&](Row&& row) { rows.try_emplace(keyOf(row, keys), std::move(row)); });
    });
    return rows;
}

bool asksForAllColumns(const Row& criteria)
{
    return criteria.has(criterion::allColumns) && criteria[criterion::allColumns];
}

} // namespace

void addFirstRows(Database& database, const Row& criteria, Rows& totals, const Query& selection,
                  const std::vector<Column>& keys)
{
    if (!asksForAllColumns(criteria))
        return;
    const std::map<Key, Row> firsts = firstRows(database, selection, keys);
    const std::vector<Expr> wanted = selection.values();
    for (Row& total : totals) {
        // Another workstation may have deleted the group meanwhile.
        const auto first = firsts.find(keyOf(total, keys));
        // The stored row holds its values in the order of the selection, so one index serves both.
        // A column the total already has keeps its totalled value.
        for (int index = 0; index < std::ssize(wanted); ++index) {
            const Column& column = wanted[index].result();
            if (!total.has(column))
                total.put(column, first == firsts.end() ? column.empty() : first->second.at(index));
        }
    }
}

void addFirstRows(Database& database, const Row& criteria, RowTable& totals, const Query& selection,
                  const std::vector<Column>& keys)
{
    if (!asksForAllColumns(criteria))
        return;
    const std::vector<Expr> wanted = selection.values();
    // As a row puts them: a column goes in unless one of its name is there already.
    std::vector<std::pair<int, int>> missing; // its place in the selection, then in the totals
    std::vector<Column> added;
    for (int index = 0; index < std::ssize(wanted); ++index) {
        const Column& column = wanted[index].result();
        const auto named = [&](const Column& other) { return other.name == column.name; };
        if (std::ranges::any_of(totals.columns(), named) || std::ranges::any_of(added, named))
            continue;
        // With five columns in the totals and none added yet, a lacking third column of the
        // selection gives {2, 5}, and the next lacking one goes to place 6.
        missing.emplace_back(index, int(totals.columns().size() + added.size()));
        added.push_back(column);
    }
    // The places noted in `missing` exist only after this widening.
    totals.widen(added);
    std::vector<int> keyPlaces;
    for (const Column& key : keys)
        keyPlaces.push_back(totals.place(key));
    const std::map<Key, Row> firsts = firstRows(database, selection, keys);
    for (QList<Value>& total : totals) {
        Key key;
        for (const int place : keyPlaces)
            key.push_back(total[place]);
        // Another workstation may have deleted the group meanwhile.
        const auto first = firsts.find(key);
        for (const auto& [from, to] : missing)
            total[to] =
                first == firsts.end() ? totals.columns()[size_t(to)].empty() : totals.keep(to, first->second.at(from));
    }
}

} // namespace kevra
