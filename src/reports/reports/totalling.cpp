#include "reports/reports/totalling.h"

#include "base/packed_values.h"

#include <cstring>
#include <numeric>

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
/// numbers; found by the hash of the packed key. Kept apart from the rows, which are made once, in key order, at the
/// end: a report may read half a million lines into tens of thousands of groups, and each line looks its group up.
/// No value of a line is kept while they are read, so the driver's texts of each line go back as they came, and
/// a long day's scattered heap slows the lines no more than it slows their bare fetch.
class Groups {
public:
    Groups(int keys, int least, int figures) : m_keys(keys), m_least(least), m_figures(figures) {}

    qsizetype size() const { return m_size; }
    Decimal* figures(qsizetype group) { return m_added.data() + group * m_figures; }
    const Decimal* figures(qsizetype group) const { return m_added.data() + group * m_figures; }

    /// The group of the line's keys; a new one takes the line's least values, which follow its keys.
    qsizetype find(const Value* line)
    {
        m_key.pack(line, m_keys);
        const std::span<const char16_t> key = m_key.units();
        const quint32 hash = hashOf(key);
        // Lines of one key often come together.
        if (m_last >= 0 && m_slots[m_last].hash == hash && holds(m_slots[m_last], key))
            return m_slots[m_last].group;
        if (size() * 3 >= qsizetype(m_slots.size()) * 2)
            grow();
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            Slot& found = m_slots[slot];
            if (found.group == Slot::Empty) {
                found = {hash, quint32(m_size++), quint32(m_packed.size())};
                m_packedAt.push_back(found.packedAt);
                m_packed.insert(m_packed.end(), key.begin(), key.end());
                for (int index = 0; index < m_least; ++index) {
                    m_leastAt.push_back({});
                    m_line.pack(line + m_keys + index, 1);
                    placeLeast(m_leastAt.back(), m_line.units());
                }
                m_added.resize(m_added.size() + size_t(m_figures));
                m_last = qsizetype(slot);
                return found.group;
            }
            if (found.hash == hash && holds(found, key)) {
                m_last = qsizetype(slot);
                return found.group;
            }
        }
    }

    /// Takes each of the line's least values, which follow its keys, that comes before the group's.
    void keepLeast(qsizetype group, const Value* line)
    {
        for (int index = 0; index < m_least; ++index) {
            m_line.pack(line + m_keys + index, 1);
            Span& place = m_leastAt[size_t(group * m_least + index)];
            if (std::ranges::lexicographical_compare(m_line.units(), units(m_leastPacked, place)))
                placeLeast(place, m_line.units());
        }
    }

    /// In key order.
    std::vector<qsizetype> ordered() const
    {
        std::vector<qsizetype> groups(static_cast<size_t>(m_size));
        std::iota(groups.begin(), groups.end(), 0);
        std::vector<std::span<const char16_t>> keys;
        keys.reserve(groups.size());
        for (const qsizetype group : groups)
            keys.push_back(packed(group));
        std::ranges::sort(groups, [&keys](qsizetype a, qsizetype b) {
            return std::ranges::lexicographical_compare(keys[size_t(a)], keys[size_t(b)]);
        });
        return groups;
    }

    /// The keys, then the least values.
    void valuesOf(qsizetype group, Value* into) const
    {
        PackedValues::unpack(packed(group), into);
        for (int index = 0; index < m_least; ++index)
            PackedValues::unpack(units(m_leastPacked, m_leastAt[size_t(group * m_least + index)]),
                                 into + m_keys + index);
    }

private:
    /// Small, since each line's lookup lands on a slot of its own: a table of thousands of groups whose slots were
    /// twice the size spent most of its time waiting for them to come from memory.
    struct Slot {
        static constexpr quint32 Empty = std::numeric_limits<quint32>::max();
        quint32 hash = 0;
        quint32 group = Empty;
        /// Where the group's packed key begins, as in `m_packedAt`; kept here too so that a lookup reads no other
        /// array before it compares.
        quint32 packedAt = 0;
    };

    /// Where one of a group's packed least values begins, and how many units it takes.
    struct Span {
        quint32 at;
        quint32 size;
    };

    /// Quicker than a general hash over keys of a few words, and spread as well over codes that differ anywhere.
    static quint32 hashOf(std::span<const char16_t> key)
    {
        constexpr quint64 Multiplier = 0xff51afd7ed558ccdULL;
        const auto* bytes = reinterpret_cast<const char*>(key.data());
        size_t size = key.size_bytes();
        quint64 hash = 0x9e3779b97f4a7c15ULL ^ size;
        while (size > 0) {
            quint64 word = 0;
            const size_t taken = std::min(size, sizeof word);
            std::memcpy(&word, bytes, taken);
            bytes += taken;
            size -= taken;
            hash = (hash ^ word) * Multiplier;
            hash ^= hash >> 32;
        }
        hash *= 0xc4ceb9fe1a85ec53ULL;
        return quint32(hash ^ hash >> 33);
    }

    std::span<const char16_t> packed(qsizetype group) const
    {
        const size_t begin = m_packedAt[size_t(group)];
        const size_t end = group + 1 < m_size ? m_packedAt[size_t(group + 1)] : m_packed.size();
        return std::span(m_packed).subspan(begin, end - begin);
    }

    static std::span<const char16_t> units(const std::vector<char16_t>& packed, Span place)
    {
        return std::span(packed).subspan(place.at, place.size);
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

    /// Whether the slot's group has the key. No packing of the keys is the start of another, so the stored units
    /// that follow the group's own need not be cut off.
    bool holds(const Slot& slot, std::span<const char16_t> key) const
    {
        return qsizetype(slot.packedAt) + std::ssize(key) <= std::ssize(m_packed)
               && std::equal(key.begin(), key.end(), m_packed.begin() + qsizetype(slot.packedAt));
    }

    void grow()
    {
        std::vector<Slot> slots(std::max<size_t>(64, m_slots.size() * 2));
        const size_t mask = slots.size() - 1;
        for (const Slot& kept : m_slots) {
            if (kept.group == Slot::Empty)
                continue;
            size_t slot = kept.hash & mask;
            while (slots[slot].group != Slot::Empty)
                slot = (slot + 1) & mask;
            slots[slot] = kept;
        }
        m_slots = std::move(slots);
        m_last = -1;
    }

    int m_keys;
    int m_least;
    int m_figures;
    qsizetype m_size = 0;
    std::vector<Slot> m_slots;
    /// The slot found last.
    qsizetype m_last = -1;
    PackedValues m_key;
    PackedValues m_line;
    std::vector<char16_t> m_packed;
    /// Where each group's packed key begins.
    std::vector<quint32> m_packedAt;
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
