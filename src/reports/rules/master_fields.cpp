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
    std::unordered_map<QString, Row> masters;
    database.each(wanted.orderBy({key}), [&](Row&& master) { masters.try_emplace(master[key], std::move(master)); });

    for (Row& row : rows) {
        const auto master = masters.find(row[key]);
        for (const Column& field : fields)
            row.put(field, master == masters.end() ? field.empty() : master->second.value(field));
    }
}

} // namespace kevra
