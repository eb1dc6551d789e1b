#pragma once

#include "schema/tables.h"

// `from(tsmmg::table).where(tsmmg::tsmno == menu)`, as for the tables of the schema; none of them is created by it.

namespace kevra {

#undef TABLE
#undef END_TABLE
#undef C
#undef N
#undef I
#undef D
#undef L
#undef M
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
#undef TABLE
#undef END_TABLE
#undef C
#undef N
#undef I
#undef D
#undef L
#undef M

/// Every table of the ordering menus, for a host (or a test) that makes them.
std::span<const Table* const> menuTables();

} // namespace kevra
