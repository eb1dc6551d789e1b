#include "reports/reports/totalling.h"

namespace kevra {

namespace {

using Key = std::vector<Value>;

bool sameSql(const Expr& a, const Expr& b)
{
    return a.sql() == b.sql() && a.parameters() == b.parameters();
}

/// The sums that are not factors too, which are read once.
std::vector<Expr> sumsApart(const Totalling& totalling)
{
    std::vector<Expr> apart;
    for (const Expr& sum : totalling.sums) {
        if (std::ranges::none_of(totalling.factors, [&](const Expr& factor) { return sameSql(sum, factor); }))
            apart.push_back(sum);
    }
    return apart;
}

/// Delivers the keys, the least values, the sums apart and the factors, in that order; gathered by the server, then
/// also the count of lines. Where lines seldom repeat their factors, grouping them on the server costs more than adding
/// them up here, on either engine.
Query sourceOf(const Query& selection, const Totalling& totalling)
{
    if (!totalling.gatheredByServer) {
        return selection.unordered()
            .select(totalling.keys)
            .select(totalling.least)
            .select(sumsApart(totalling))
            .select(totalling.factors);
    }
    std::vector<Expr> least;
    for (const Expr& value : totalling.least)
        least.push_back(minimum(value));
    std::vector<Expr> sums;
    for (const Expr& value : sumsApart(totalling))
        sums.push_back(sum(value));
    std::vector<Expr> gathering = totalling.keys;
    gathering.insert(gathering.end(), totalling.factors.begin(), totalling.factors.end());
    return selection.unordered()
        .select(totalling.keys)
        .select(least)
        .select(sums)
        .select(totalling.factors)
        .select({rowCount()})
        .groupBy(gathering);
}

/// Where each sum comes in a line of sourceOf().
std::vector<int> placesOfSums(const Totalling& totalling)
{
    const int apart = int(totalling.keys.size() + totalling.least.size());
    const int firstFactor = apart + int(sumsApart(totalling).size());
    std::vector<int> places;
    int next = apart;
    for (const Expr& sum : totalling.sums) {
        const auto factor =
            std::ranges::find_if(totalling.factors, [&](const Expr& each) { return sameSql(sum, each); });
        places.push_back(factor == totalling.factors.end()
                             ? next++
                             : firstFactor + int(std::distance(totalling.factors.begin(), factor)));
    }
    return places;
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
    const std::vector<int> sumAt = placesOfSums(totalling);
    const int firstFactor = firstSum + int(sumsApart(totalling).size());
    const int countAt = firstFactor + int(factors);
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
        const std::span<const Value> factorsOfLine(line.constData() + firstFactor, factors);
        if (!totalling.gatheredByServer) {
            for (int index = 0; index < sums; ++index)
                sum[index] += line[sumAt[size_t(index)]].number();
            sum[sums] += totalling.amountOf(factorsOfLine);
            return;
        }
        // The server summed the sums apart; a factor and the amount stand for each line gathered.
        const Decimal lines = line[countAt].number();
        for (int index = 0; index < sums; ++index) {
            const int place = sumAt[size_t(index)];
            sum[index] += place < firstFactor ? line[place].number() : line[place].number() * lines;
        }
        sum[sums] += totalling.amountOf(factorsOfLine) * lines;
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
