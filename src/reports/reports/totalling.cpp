#include "reports/reports/totalling.h"

namespace kevra {

namespace {

using Key = std::vector<Value>;
/// The sums, then the amount.
using Figures = std::vector<Decimal>;

/// Delivers the keys, the sums and the factors, in that order; a batch ends with the number of its rows.
Query sourceOf(const Query& selection, const Totalling& totalling, bool grouped)
{
    Query source = selection.select(totalling.keys);
    for (const Expr& number : totalling.sums)
        source = source.select({grouped ? sum(number) : number});
    source = source.select(totalling.factors);
    if (!grouped)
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
    // SQLite groups by sorting, which costs more than adding every line up here.
    const bool grouped = totalling.repeats && database.engine() == Engine::Postgres;

    // Hashed while adding up, since a report may read half a million lines; sorted once at the end.
    std::vector<std::pair<Key, Figures>> groups;
    std::unordered_map<Key, size_t, ValuesHash> places;
    Figures* current = nullptr;
    Key key(keys);
    database.each(sourceOf(selection, totalling, grouped), [&](Row&& row) {
        bool sameKey = current != nullptr;
        for (int index = 0; index < keys; ++index) {
            sameKey = sameKey && key[index] == row.at(index);
            key[index] = row.at(index);
        }
        if (!sameKey) {
            const auto [place, isNew] = places.try_emplace(key, groups.size());
            if (isNew)
                groups.emplace_back(key, Figures(sums + 1));
            current = &groups[place->second].second;
        }
        Figures& figures = *current;
        for (int index = 0; index < sums; ++index)
            figures[index] += row.at(keys + index).number();
        const Decimal amount = totalling.amountOf(row);
        figures.back() += grouped ? amount * row.at(batchSize).number() : amount;
    });

    std::ranges::sort(groups, {}, &std::pair<Key, Figures>::first);
    Rows rows;
    rows.reserve(groups.size());
    for (const auto& [totalKey, figures] : groups)
        rows.push_back(totalRow(totalling, totalKey, figures));
    return rows;
}

} // namespace kevra
