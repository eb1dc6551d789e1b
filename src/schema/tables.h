#pragma once

#include "store/table.h"

// A namespace for each table of schema/tables/*.def, holding `table` and one constant for each field:
// `from(rent::table).where(rent::tradeno == number)`.

namespace kevra {

/// Short whole numbers are marks and counts; every other number may be money.
template <int width, int decimals>
using NumberField = Field<std::conditional_t<decimals == 0 && width <= 5, int, Decimal>>;

#define KEVRA_TABLES "schema/tables/all.def"
#include "schema/declare_tables.inc"

} // namespace kevra
