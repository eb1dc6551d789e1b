#include "reports/rules/master_fields.h"

namespace kevra {

void addMasterFields(Database& database, Rows& rows, const Field<QString>& key, const std::vector<Column>& fields)
{
    if (rows.empty())
        return;
    const auto [lowest, highest] = std::minmax_element(
        rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return a.value(key) < b.value(key); });
    const Query wanted = from(*key.table)
                             .select({key})
                             .select({fields.begin(), fields.end()})
                             .where(between(key, (*lowest)[key], (*highest)[key]));
    // The rows of each key in a chain, so that each master goes straight into the rows that want it and none is
    // kept: a report may look up tens of thousands.
    std::vector<qsizetype> nextOfKey(rows.size(), -1);
    QHash<QString, qsizetype> firstOfKey;
    firstOfKey.reserve(qsizetype(rows.size()));
    for (qsizetype index = qsizetype(rows.size()) - 1; index >= 0; --index) {
        const QString code = rows[size_t(index)][key];
        if (const auto first = firstOfKey.find(code); first != firstOfKey.end())
            nextOfKey[size_t(index)] = std::exchange(*first, index);
        else
            firstOfKey.insert(code, index);
    }
    const auto fill = [&](qsizetype first, const auto& valueOf) {
        for (qsizetype index = first; index >= 0; index = nextOfKey[size_t(index)]) {
            for (size_t field = 0; field < fields.size(); ++field)
                rows[size_t(index)].put(fields[field], valueOf(field));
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

} // namespace kevra
