#include "reports/reports/totalling.h"

namespace kevra {

namespace {

using Key = std::vector<Value>;
/// The sums, then the amount.
using Figures = std::vector<Decimal>;

/// Delivers the keys, the sums and the factors, in that order. Even where many lines agree in every factor, grouping
/// them on the server costs more than adding them up here, on either engine.
Query sourceOf(const Query& selection, const Totalling& totalling)
{
    return selection.unordered().select(totalling.keys).select(totalling.sums).select(totalling.factors);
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
    // Hashed while adding up, since a report may read half a million lines; sorted once at the end.
    std::vector<std::pair<Key, Figures>> groups;
    std::unordered_map<Key, size_t, ValuesHash> places;
    Figures* current = nullptr;
    Key key(keys);
    database.each(sourceOf(selection, totalling), [&](Row&& row) {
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
        figures.back() += totalling.amountOf(row);
    });

    std::ranges::sort(groups, {}, &std::pair<Key, Figures>::first);
    Rows rows;
    rows.reserve(groups.size());
    for (const auto& [totalKey, figures] : groups) {
        // Alike but for the first, unless two of its fields share a name.
        if (rows.empty() || rows.front().columns().size() != size_t(keys + sums + 1)) {
            rows.push_back(totalRow(totalling, totalKey, figures));
            continue;
        }
        QList<Value> values(totalKey.begin(), totalKey.end());
        for (const Decimal& figure : figures)
            values << figure;
        rows.push_back(rows.front().alike(std::move(values)));
    }
    return rows;
}

} // namespace kevra
