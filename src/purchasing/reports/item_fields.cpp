/*
 * Looks up each line's item by its code and copies a fixed set of `goods` fields onto the line.
 */
#include "purchasing/reports/item_fields.h"

#include "schema/tables.h"

namespace kevra {

void addItemFields(Database& database, Rows& lines)
{
    using namespace goods;
    const std::vector<Column> fields{goodname, spec, unit, gbarcode, sgoodno, kindno, stocks, listprice};
    const Query described = from(table).select({fields.begin(), fields.end()});

    std::map<QString, Row> items;
    for (Row& line : lines) {
        // One query serves all lines of an item; a missing item's blank row is kept too, so it is
        // not sought again.
        const auto [item, isFirst] = items.try_emplace(line[goodno]);
        if (isFirst)
            item->second = database.first(described.where(goodno == item->first)).value_or(Row(table));
        for (const Column& field : fields)
            line.put(field, item->second.value(field));
    }
}

} // namespace kevra
