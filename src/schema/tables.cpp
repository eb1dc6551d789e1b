#include "schema/tables.h"

namespace kevra {

// Constant initialisation lets views and other static data use a table in any order of start-up.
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
#include "schema/tables/all.def"

} // namespace kevra
