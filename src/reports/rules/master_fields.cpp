#include "reports/rules/master_fields.h"

namespace kevra {

namespace {

/// `codeOf(index)` is the code of a row, `put(index, field, value)` gives it a master's field.
template <class CodeOf, class Put>
void fillFromMasters(Database& database, qsizetype count, const Field<QString>& key, const std::vector<Column>& fields,
                     const CodeOf& codeOf, const Put& put)
{
    if (count == 0)
        return;
    QString lowest = codeOf(0);
    QString highest = lowest;
    for (qsizetype index = 1; index < count; ++index) {
        const QString code = codeOf(index);
        lowest = std::min(lowest, code);
        highest = std::max(highest, code);
    }
    const Query wanted =
        from(*key.table).select({key}).select({fields.begin(), fields.end()}).where(between(key, lowest, highest));
    // The rows of each key in a chain, so that each master goes straight into the rows that want it and none is
    // kept: a report may look up tens of thousands.
    std::vector<qsizetype> nextOfKey(size_t(count), -1);
    QHash<QString, qsizetype> firstOfKey;
    firstOfKey.reserve(count);
    for (qsizetype index = count - 1; index >= 0; --index) {
        const QString code = codeOf(index);
        if (const auto first = firstOfKey.find(code); first != firstOfKey.end())
            nextOfKey[size_t(index)] = std::exchange(*first, index);
        else
            firstOfKey.insert(code, index);
    }
    const auto fill = [&](qsizetype first, const auto& valueOf) {
        for (qsizetype index = first; index >= 0; index = nextOfKey[size_t(index)]) {
            for (size_t field = 0; field < fields.size(); ++field)
                put(index, field, valueOf(field));
        }
    };
    database.eachValues(wanted.orderBy({key}), [&](const QList<Value>& master) {
        // Only the first master of a code counts.
        if (const auto first = firstOfKey.constFind(master.front().text()); first != firstOfKey.cend()) {
            fill(*first, [&](size_t field) { return master[qsizetype(field) + 1]; });
            firstOfKey.erase(first);
        }
    });
    for (const qsizetype first : std::as_const(firstOfKey))
        fill(first, [&](size_t field) { return fields[field].empty(); });
}

} // namespace

void addMasterFields(Database& database, Rows& rows, const Field<QString>& key, const std::vector<Column>& fields)
{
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
