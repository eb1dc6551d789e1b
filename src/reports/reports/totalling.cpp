#include "reports/reports/totalling.h"

namespace kevra {

namespace {

using Key = std::vector<Value>;
/// The sums, then the amount.
using Figures = std::vector<Decimal>;

/// Delivers the keys, the sums and the factors, in that order; a batch ends with the number of its rows.
Query sourceOf(const Query& selection, const Totalling& totalling)
{
    Query source = selection.select(totalling.keys);
    for (const Expr& number : totalling.sums)
        source = source.select({totalling.repeats ? sum(number) : number});
    source = source.select(totalling.factors);
    if (!totalling.repeats)
        return source;
    std::vector<Expr> alike = totalling.keys;
    alike.insert(alike.end(), totalling.factors.begin(), totalling.factors.end());
    return source.select({rowCount()}).groupBy(alike);
}

Row totalRow(const Totalling& totalling, const Key& key, const Figures& figures)
{
    Row row;
    for (size_t index = 0; index < key.size(); ++index)
        row.put(totalling.keys[index].result(), key[index]);
    for (size_t index = 0; index < totalling.sums.size(); ++index)
        row.put(numberField(totalling.sums[index].result().name), figures[index]);
    return row.put(numberField(totalling.amount.name), figures.back());
}

} // namespace

Rows totalled(Database& database, const Query& selection, const Totalling& totalling)
{
    const int keys = int(totalling.keys.size());
    const int sums = int(totalling.sums.size());
    const int batchSize = keys + sums + int(totalling.factors.size());

    std::map<Key, Figures> totals;
    auto current = totals.end();
    Key key(keys);
    database.each(sourceOf(selection, totalling), [&](Row&& row) {
        for (int index = 0; index < keys; ++index)
            key[index] = row.at(index);
        if (current == totals.end() || current->first != key)
            current = totals.try_emplace(key, sums + 1).first;
        Figures& figures = current->second;
        for (int index = 0; index < sums; ++index)
            figures[index] += row.at(keys + index).number();
        const Decimal amount = totalling.amountOf(row);
        figures.back() += totalling.repeats ? amount * row.at(batchSize).number() : amount;
    });

    Rows rows;
    for (const auto& [totalKey, figures] : totals)
        rows.push_back(totalRow(totalling, totalKey, figures));
    return rows;
}

} // namespace kevra
