#pragma once

#include "schema/tables.h"

#include <array>

// The tables of menu_tables.def, as schema/tables.h states those of the schema.

namespace kevra {

#define TABLE(name)                                                                                                    \
    namespace name {                                                                                                   \
    extern const Table table;
#define END_TABLE }
#define C(name, width) inline constexpr Field<QString> name{{&table, #name, Type::Text, width}};
#define N(name, width, decimals)                                                                                       \
    inline constexpr NumberField<width, decimals> name{{&table, #name, Type::Number, width, decimals}};
#define I(name) inline constexpr Field<int> name{{&table, #name, Type::Integer}};
#define D(name) inline constexpr Field<QDate> name{{&table, #name, Type::Date}};
#define L(name) inline constexpr Field<bool> name{{&table, #name, Type::Logical}};
#define M(name) inline constexpr Field<QString> name{{&table, #name, Type::Memo}};
#include "frontdesk/menu/menu_tables.def"

/// Every table of a host of the ordering and table-map buttons, for a host that creates them.
std::span<const Table* const> menuTables();

/// The fields of one slot, 1 to 25, of a quick table map's area row.
struct TableSlot {
    Column tabno, ttime, tmqty, tamo, btrem, tabcolor, opuser;
};
inline constexpr int SlotsPerArea = 25;
const TableSlot& tableSlot(int number);

} // namespace kevra
