#pragma once

#include "base/decimal.h"
#include "store/row.h"

#include <array>

namespace kevra {

class Column;
class Database;

/// A goods page holds this many tiles, three to a row.
constexpr int TilesPerPage = 18;

/// The field of tile slot `slot` (1 to 30); slots 1 to 18 are the ones shown.
const Column& tileSlot(int slot);

/// The field of the tile in row `row` (1 to 6) and column `column` (1 to 3).
const Column& tileSlot(int row, int column);

struct GoodsTile {
    QString goodno; ///< blank: an empty tile
    QString name;
    Decimal price;
    QString picture;
};

/// The pages in the order the cashier shows them: by sort key, then by page code.
Rows goodsPages(Database& database);

/// The tiles of a page, slot by slot; a blank slot, or one whose item is gone, is an empty tile.
std::array<GoodsTile, TilesPerPage> pageTiles(Database& database, const Row& page);

} // namespace kevra
