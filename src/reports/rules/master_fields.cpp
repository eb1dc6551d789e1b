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
    QHash<QString, Row> masters;
    masters.reserve(qsizetype(rows.size()));
    database.each(wanted.orderBy({key}), [&](Row&& master) {
        if (QString code = master[key]; !masters.contains(code))
            masters.emplace(std::move(code), std::move(master));
    });

    for (Row& row : rows) {
        const auto master = masters.constFind(row[key]);
        for (const Column& field : fields)
            row.put(field, master == masters.cend() ? field.empty() : master->value(field));
    }
}

} // namespace kevra
