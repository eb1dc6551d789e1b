#include "reports/reports/totalling.h"

#include "base/packed_index.h"
#include "base/packed_values.h"

namespace kevra {

namespace {

bool sameValue(const Expr& a, const Expr& b)
{
    return a.sql() == b.sql() && a.parameters() == b.parameters() && a.result().type == b.result().type
           && a.result().decimals == b.result().decimals;
}

/// What a line delivers: the keys, the least values and the factors, in that order, then each sum that is not a
/// factor already; gathered by the server, their least values and sums over the gathering, then the count of its
/// lines. A quantity that is both added up and a factor of the amount is read once. Where lines seldom repeat their
/// factors, grouping them on the server costs more than adding them up here, on either engine.
struct Source {
    std::vector<Expr> values;
    std::vector<Expr> gathering;
    /// Where each sum stands among the line's figures, which begin with the factors.
    std::vector<int> sums;
};

Source sourceOf(const Totalling& totalling)
{
    Source source;
    const auto gathered = [&](const Expr& value, Expr (*over)(const Expr&)) {
        return totalling.gatheredByServer ? over(value) : value;
    };
    source.values = totalling.keys;
    for (const Expr& value : totalling.least)
        source.values.push_back(gathered(value, minimum));
    source.values.insert(source.values.end(), totalling.factors.begin(), totalling.factors.end());
    const auto firstFactor = std::ssize(totalling.keys) + std::ssize(totalling.least);
    const auto factorsEnd = firstFactor + std::ssize(totalling.factors);
    for (const Expr& sum : totalling.sums) {
        const auto factor =
            std::ranges::find_if(source.values.begin() + firstFactor, source.values.begin() + factorsEnd,
                                 [&](const Expr& value) { return sameValue(value, sum); });
        if (factor != source.values.begin() + factorsEnd) {
            source.sums.push_back(int(factor - source.values.begin() - firstFactor));
            continue;
        }
        source.sums.push_back(int(std::ssize(source.values) - firstFactor));
        source.values.push_back(gathered(sum, kevra::sum));
    }
    if (totalling.gatheredByServer) {
        source.values.push_back(rowCount());
        source.gathering = totalling.keys;
        source.gathering.insert(source.gathering.end(), totalling.factors.begin(), totalling.factors.end());
    }
    return source;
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

/// The groups while lines are added up: their keys and least values packed end to end, and their figures as bare
/// numbers; found by their packed keys. Kept apart from the rows, which are made once, in key order, at the end: a
/// report may read half a million lines into tens of thousands of groups, and each line looks its group up. No value
/// of a line is kept while they are read, so the next line is read into the same memory, and a long day's scattered
/// heap slows the lines no more than it slows their bare fetch.
class Groups {
public:
    Groups(int keys, int least, int figures) : m_keys(keys), m_least(least), m_figures(figures) {}

    Decimal* figures(qsizetype group) { return m_added.data() + group * m_figures; }
    const Decimal* figures(qsizetype group) const { return m_added.data() + group * m_figures; }

    /// The group of the line's keys; a new one takes the line's least values, which follow its keys.
    qsizetype find(const Value* line)
    {
        m_line.pack(line, m_keys);
        const qsizetype known = m_index.size();
        const qsizetype group = m_index.insert(m_line.units());
        if (group < known)
            return group;
        for (int index = 0; index < m_least; ++index) {
            m_leastAt.push_back({});
            m_line.pack(line + m_keys + index, 1);
            placeLeast(m_leastAt.back(), m_line.units());
        }
        m_added.resize(m_added.size() + size_t(m_figures));
        return group;
    }

    /// Takes each of the line's least values, which follow its keys, that comes before the group's.
    void keepLeast(qsizetype group, const Value* line)
    {
        for (int index = 0; index < m_least; ++index) {
            m_line.pack(line + m_keys + index, 1);
            Span& place = m_leastAt[size_t(group * m_least + index)];
            if (std::ranges::lexicographical_compare(m_line.units(), leastOf(place)))
                placeLeast(place, m_line.units());
        }
    }

    /// In key order.
    std::vector<qsizetype> ordered() const { return m_index.ordered(); }

    /// The keys, then the least values.
    void valuesOf(qsizetype group, Value* into) const
    {
        PackedValues::unpack(m_index.key(group), into);
        for (int index = 0; index < m_least; ++index)
            PackedValues::unpack(leastOf(m_leastAt[size_t(group * m_least + index)]), into + m_keys + index);
    }

private:
    /// Where one of a group's packed least values begins, and how many units it takes.
    struct Span {
        quint32 at;
        quint32 size;
    };

    std::span<const char16_t> leastOf(Span place) const
    {
        return std::span(m_leastPacked).subspan(place.at, place.size);
    }

    /// Over the group's own units where they have room, else after every group's.
    void placeLeast(Span& place, std::span<const char16_t> least)
    {
        if (least.size() > place.size) {
            place.at = quint32(m_leastPacked.size());
            m_leastPacked.resize(m_leastPacked.size() + least.size());
        }
        std::ranges::copy(least, m_leastPacked.begin() + place.at);
        place.size = quint32(least.size());
    }

    int m_keys;
    int m_least;
    int m_figures;
    PackedIndex m_index;
    PackedValues m_line;
    std::vector<char16_t> m_leastPacked;
    /// Each group's least values in turn.
    std::vector<Span> m_leastAt;
    std::vector<Decimal> m_added;
};

/// One row for each group, in key order.
RowTable totalsOf(const Groups& groups, const Totalling& totalling)
{
    const int kept = int(totalling.keys.size() + totalling.least.size());
    const int figures = int(totalling.sums.size()) + 1;
    RowTable totals(columnsOf(totalling));
    for (const qsizetype group : groups.ordered()) {
        QList<Value>& total = totals.append();
        groups.valuesOf(group, total.data());
        const Decimal* sum = groups.figures(group);
        for (int index = 0; index < figures; ++index)
            total[kept + index] = sum[index];
    }
    return totals;
}

/// Each key comes once from the server: its keys, least values, sums and amount.
RowTable totalledByServer(Database& database, const Query& selection, const Totalling& totalling)
{
    const int keys = int(totalling.keys.size());
    const int kept = keys + int(totalling.least.size());
    const int figures = int(totalling.sums.size()) + 1;
    std::vector<Expr> values = totalling.keys;
    for (const Expr& value : totalling.least)
        values.push_back(minimum(value));
    for (const Expr& value : totalling.sums)
        values.push_back(exactSum(value));
    values.push_back(exactSum(totalling.amountByServer));
    Groups groups(keys, kept - keys, figures);
    database.eachValues(selection.unordered().select(values).groupBy(totalling.keys), [&](std::span<const Value> line) {
        Decimal* sum = groups.figures(groups.find(line.data()));
        for (int index = 0; index < figures; ++index)
            sum[index] = line[kept + index].number();
    });
    return totalsOf(groups, totalling);
}

} // namespace

RowTable totalled(Database& database, const Query& selection, const Totalling& totalling)
{
    if (!totalling.amountByServer.isNothing() && database.computesExactly())
        return totalledByServer(database, selection, totalling);

    const int keys = int(totalling.keys.size());
    const int kept = keys + int(totalling.least.size());
    const int sums = int(totalling.sums.size());
    const int figures = sums + 1;
    const Source source = sourceOf(totalling);
    const size_t factors = totalling.factors.size();
    Groups groups(keys, kept - keys, figures);
    Query lines = selection.unordered().select(source.values);
    if (totalling.gatheredByServer)
        lines = lines.groupBy(source.gathering);
    database.eachFigures(lines, kept, [&](std::span<const Value> line, std::span<const Decimal> numbers) {
        const qsizetype current = groups.find(line.data());
        groups.keepLeast(current, line.data());
        Decimal* sum = groups.figures(current);
        const std::span<const Decimal> factorsOfLine = numbers.first(factors);
        if (!totalling.gatheredByServer) {
            for (int index = 0; index < sums; ++index)
                sum[index] += numbers[size_t(source.sums[size_t(index)])];
            sum[sums] += totalling.amountOf(factorsOfLine);
            return;
        }
        // The server summed the sums apart; a factor and the amount stand for each line gathered.
        const Decimal& count = numbers.back();
        for (int index = 0; index < sums; ++index) {
            const auto place = size_t(source.sums[size_t(index)]);
            sum[index] += place < factors ? numbers[place] * count : numbers[place];
        }
        sum[sums] += totalling.amountOf(factorsOfLine) * count;
    });
    return totalsOf(groups, totalling);
}

} // namespace kevra
