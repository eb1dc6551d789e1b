#include "reports/rules/master_fields.h"

#include "base/packed_index.h"
#include "base/packed_values.h"

namespace kevra {

namespace {

/// `codeOf(index)` is the code of a row, `put(index, field, value)` gives it a master's field.
template <class CodeOf, class Put>
void fillFromMasters(Database& database, qsizetype count, const Field<QString>& key, const std::vector<Column>& fields,
                     const CodeOf& codeOf, const Put& put)
{
    if (count == 0)
        return;
    // Each code is read once: a report may look up tens of thousands. The rows of each code are in a chain, so that
    // each master goes straight into the rows that want it and none is kept. A chain is held as its first row plus
    // one, so that a code met first finds 0 and is looked up once.
    PackedIndex codes;
    PackedValues packing;
    std::vector<qsizetype> firstOfCode;
    std::vector<qsizetype> nextOfCode(size_t(count), -1);
    for (qsizetype index = count - 1; index >= 0; --index) {
        const Value code = codeOf(index);
        packing.pack(&code, 1);
        const qsizetype number = codes.insert(packing.units());
        if (number == std::ssize(firstOfCode))
            firstOfCode.push_back(0);
        nextOfCode[size_t(index)] = firstOfCode[size_t(number)] - 1;
        firstOfCode[size_t(number)] = index + 1;
    }
    // Packed codes order as the codes do.
    qsizetype lowest = 0;
    qsizetype highest = 0;
    for (qsizetype number = 1; number < codes.size(); ++number) {
        if (std::ranges::lexicographical_compare(codes.key(number), codes.key(lowest)))
            lowest = number;
        if (std::ranges::lexicographical_compare(codes.key(highest), codes.key(number)))
            highest = number;
    }
    const auto codeNumbered = [&](qsizetype number) {
        Value code;
        PackedValues::unpack(codes.key(number), &code);
        return code.text();
    };
    const Query wanted = from(*key.table)
                             .select({key})
                             .select({fields.begin(), fields.end()})
                             .where(between(key, codeNumbered(lowest), codeNumbered(highest)));
    const auto fill = [&](qsizetype first, const auto& valueOf) {
        for (qsizetype index = first; index >= 0; index = nextOfCode[size_t(index)]) {
            for (size_t field = 0; field < fields.size(); ++field)
                put(index, field, valueOf(field));
        }
    };
    database.eachValues(wanted.orderBy({key}), [&](std::span<const Value> master) {
        // Only the first master of a code counts.
        packing.pack(master.data(), 1);
        if (const qsizetype number = codes.find(packing.units()); number != PackedIndex::None) {
            if (qsizetype& first = firstOfCode[size_t(number)]; first > 0)
                fill(std::exchange(first, 0) - 1, [&](size_t field) { return master[qsizetype(field) + 1]; });
        }
    });
    for (const qsizetype first : firstOfCode) {
        if (first > 0)
            fill(first - 1, [&](size_t field) { return fields[field].empty(); });
    }
}

} // namespace

void addMasterFields(Database& database, Rows& rows, const Field<QString>& key, const std::vector<Column>& fields)
{
    // Each row would otherwise grow at every field, and to twice its size.
    for (Row& row : rows)
        row.reserve(qsizetype(fields.size()));
    fillFromMasters(
        database, qsizetype(rows.size()), key, fields, [&](qsizetype index) { return rows[size_t(index)][key]; },
        [&](qsizetype index, size_t field, const Value& value) { rows[size_t(index)].put(fields[field], value); });
}

void addMasterFields(Database& database, RowTable& rows, const Field<QString>& key, const std::vector<Column>& fields)
{
    rows.widen(fields);
    const int code = rows.place(key);
    std::vector<int> places;
    for (const Column& field : fields)
        places.push_back(rows.place(field));
    // The masters' fields are of the columns they fill, so they go in as they come.
    fillFromMasters(
        database, rows.size(), key, fields, [&](qsizetype index) { return rows[index][code].text(); },
        [&](qsizetype index, size_t field, const Value& value) { rows[index][places[field]] = value; });
}

} // namespace kevra
