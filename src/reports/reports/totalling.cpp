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
    std::unordered_map<Key, Figures, ValuesHash> groups;
    Figures* current = nullptr;
    Key key(keys);
    const size_t factors = totalling.factors.size();
    database.eachValues(sourceOf(selection, totalling), [&](const QList<Value>& row) {
        bool sameKey = current != nullptr;
        for (int index = 0; index < keys; ++index) {
            if (!sameKey || key[index] != row[index]) {
                sameKey = false;
                key[index] = row[index];
            }
        }
        if (!sameKey)
            current = &groups.try_emplace(key, sums + 1).first->second;
        Figures& figures = *current;
        for (int index = 0; index < sums; ++index)
            figures[index] += row[keys + index].number();
        figures.back() += totalling.amountOf(std::span(row.constData() + keys + sums, factors));
    });

    // Sorted by reference, since a report may have as many totals as lines.
    std::vector<const std::pair<const Key, Figures>*> sorted;
    sorted.reserve(groups.size());
    for (const auto& group : groups)
        sorted.push_back(&group);
    std::ranges::sort(sorted, {}, [](const auto* group) -> const Key& { return group->first; });
    Rows rows;
    rows.reserve(groups.size());
    for (const auto* group : sorted) {
        const auto& [totalKey, figures] = *group;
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
