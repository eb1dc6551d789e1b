#pragma once

#include "store/table.h"

// A namespace for each table of schema/tables/*.def, holding `table` and one constant for each field:
// `from(rent::table).where(rent::tradeno == number)`.

namespace kevra {

/// Short whole numbers are marks and counts; every other number may be money.
template <int width, int decimals>
using NumberField = Field<std::conditional_t<decimals == 0 && width <= 5, int, Decimal>>;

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
#include "schema/tables/all.def"

} // namespace kevra
