#pragma once

#include "store/table.h"

namespace kevra {

/// The tags of a table, then an index on each field that it is linked or searched by.
std::vector<Index> indexesOf(const Table& table);

} // namespace kevra
