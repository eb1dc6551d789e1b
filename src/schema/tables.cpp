/*
 * Defines the table constants that tables.h declares, from the same list of definitions.
 */
#include "schema/tables.h"

namespace kevra {

#define KEVRA_TABLES "schema/tables/all.def"
#include "schema/define_tables.inc"

} // namespace kevra
