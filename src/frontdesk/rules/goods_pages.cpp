/*
 * Reads the goods pages and turns a page row into its tiles: the slot codes are gathered first,
 * their items fetched in one query, and each item is then matched back to its slot by trimmed
 * code.
 */
#include "frontdesk/rules/goods_pages.h"

#include "schema/tables.h"
#include "store/database.h"

namespace kevra {

const Column& tileSlot(int slot)
{
    const Column* field = posgset::table.column(("goodno" + std::to_string(slot)).c_str());
    Q_ASSERT(field);
    return *field;
}

const Column& tileSlot(int row, int column)
{
    // Row 2, column 1 is slot 3 * 1 + 1 = 4; row 6, column 3 is slot 18.
    return tileSlot(3 * (row - 1) + column);
}

Rows goodsPages(Database& database)
{
    return database.rows(from(posgset::table).orderBy({posgset::tindex, posgset::thno}));
}

std::array<GoodsTile, TilesPerPage> pageTiles(Database& database, const Row& page)
{
    std::vector<Value> wanted;
    for (int slot = 1; slot <= TilesPerPage; ++slot)
        if (const QString code = page.value(tileSlot(slot)).text().trimmed(); !code.isEmpty())
            wanted.emplace_back(code);
    std::map<QString, Row> items;
    if (!wanted.empty())
        for (Row& item : database.rows(from(goods::table).where(isOneOf(goods::goodno, wanted))))
            items.emplace(item[goods::goodno].trimmed(), std::move(item));

    std::array<GoodsTile, TilesPerPage> tiles;
    for (int slot = 1; slot <= TilesPerPage; ++slot) {
        // A lookup leaves the entry in the map, so a code placed in two slots fills both tiles.
        const auto item = items.find(page.value(tileSlot(slot)).text().trimmed());
        if (item == items.end())
            continue;
        const Row& found = item->second;
        tiles[slot - 1] = {item->first, found[goods::goodname].trimmed(), found[goods::listprice],
                           found[goods::photopath].trimmed()};
    }
    return tiles;
}

} // namespace kevra
