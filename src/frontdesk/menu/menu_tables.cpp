#include "frontdesk/menu/menu_tables.h"

namespace kevra {

// As the schema's tables are made: constant, so that any static data may use them.
// clang-format off
#define TABLE(name) namespace name { constexpr std::string_view tableName = #name; constexpr const Column* columns[] = {
#define END_TABLE }; constinit const Table table{tableName, columns}; }
// clang-format on
#define C(name, width) &name,
#define N(name, width, decimals) &name,
#define I(name) &name,
#define D(name) &name,
#define L(name) &name,
#define M(name) &name,
#include "frontdesk/menu/menu_tables.def"

std::span<const Table* const> menuTables()
{
#undef TABLE
#undef END_TABLE
#undef C
#undef N
#undef I
#undef D
#undef L
#undef M
#define TABLE(name) &name::table,
#define END_TABLE
#define C(name, width)
#define N(name, width, decimals)
#define I(name)
#define D(name)
#define L(name)
#define M(name)
    static constexpr const Table* All[] = {
#include "frontdesk/menu/menu_tables.def"
    };
    return All;
}

#undef TABLE
#undef END_TABLE
#undef C
#undef N
#undef I
#undef D
#undef L
#undef M

} // namespace kevra
