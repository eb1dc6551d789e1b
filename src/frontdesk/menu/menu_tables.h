#pragma once

#include "schema/tables.h"

#include <array>

// The tables of menu_tables.def, as schema/tables.h states those of the schema.

namespace kevra {

#define KEVRA_TABLES "frontdesk/menu/menu_tables.def"
#include "schema/declare_tables.inc"

/// Every table of a host of the ordering and table-map buttons, for a host that creates them.
std::span<const Table* const> menuTables();

/// The fields of one slot, 1 to 25, of a quick table map's area row.
struct TableSlot {
    Column tabno, ttime, tmqty, tamo, btrem, tabcolor, opuser;
};
inline constexpr int SlotsPerArea = 25;
const TableSlot& tableSlot(int number);

} // namespace kevra
