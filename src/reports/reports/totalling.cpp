#include "reports/reports/totalling.h"

namespace kevra {

namespace {

using Key = std::vector<Value>;

/// Delivers the keys, the least values, the sums and the factors, in that order. Even where many lines agree in
/// every factor, grouping them on the server costs more than adding them up here, on either engine.
Query sourceOf(const Query& selection, const Totalling& totalling)
{
    return selection.unordered()
        .select(totalling.keys)
        .select(totalling.least)
        .select(totalling.sums)
        .select(totalling.factors);
}

std::vector<Column> columnsOf(const Totalling& totalling)
{
    std::vector<Column> columns;
    for (const std::vector<Expr>* part : {&totalling.keys, &totalling.least}) {
        for (const Expr& value : *part)
            columns.push_back(value.result());
    }
    for (const Expr& sum : totalling.sums)
        columns.push_back(numberField(sum.result().name));
    columns.push_back(numberField(totalling.amount.name));
    return columns;
}

} // namespace

RowTable totalled(Database& database, const Query& selection, const Totalling& totalling)
{
    const int keys = int(totalling.keys.size());
    const int least = int(totalling.least.size());
    const int sums = int(totalling.sums.size());
    const int figures = sums + 1;
    const int firstSum = keys + least;
    RowTable totals(columnsOf(totalling));
    // Hashed while adding up, since a report may read half a million lines; sorted once at the end. The figures
    // stay bare numbers until then.
    std::unordered_map<Key, qsizetype, ValuesHash> groups;
    std::vector<Decimal> added;
    qsizetype current = -1;
    Key key(keys);
    const size_t factors = totalling.factors.size();
    database.eachValues(sourceOf(selection, totalling), [&](const QList<Value>& line) {
        bool sameKey = current >= 0;
        for (int index = 0; index < keys; ++index) {
            if (!sameKey || key[index] != line[index]) {
                sameKey = false;
                key[index] = line[index];
            }
        }
        if (!sameKey) {
            const auto [group, isNew] = groups.try_emplace(key, totals.size());
            current = group->second;
            if (isNew) {
                QList<Value>& total = totals.append();
                for (int index = 0; index < firstSum; ++index)
                    total[index] = line[index];
                added.resize(added.size() + size_t(figures));
            }
        }
        QList<Value>& total = totals[current];
        for (int index = keys; index < firstSum; ++index) {
            if (line[index] < total[index])
                total[index] = line[index];
        }
        Decimal* sum = added.data() + current * figures;
        for (int index = 0; index < sums; ++index)
            sum[index] += line[firstSum + index].number();
        sum[sums] += totalling.amountOf(std::span(line.constData() + firstSum + sums, factors));
    });

    for (qsizetype group = 0; group < totals.size(); ++group) {
        for (int index = 0; index < figures; ++index)
            totals[group][firstSum + index] = added[size_t(group * figures + index)];
    }
    totals.sort([keys](const QList<Value>& a, const QList<Value>& b) {
        return std::lexicographical_compare(a.begin(), a.begin() + keys, b.begin(), b.begin() + keys);
    });
    return totals;
}

} // namespace kevra
