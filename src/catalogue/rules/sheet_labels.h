#pragma once

#include "store/lines.h"

namespace kevra {

/// The lines of the count window: `goodno`, `goodname`, `unit`, `nw`, `gwunit`, the first three user fields and this.
namespace sheetLabel {
extern const Table table;
inline constexpr Field<int> count{{&table, "count", Type::Number, 3}};
} // namespace sheetLabel

/// One label for each item of the code range and the classes.
Lines sheetLabelCounts(Database& database, const Row& criteria);
/// Fills what the line still lacks from the item that it names.
void completeSheetLabel(Database& database, Row& line);
/// Each line that has a code, as often as its count says.
Rows sheetLabels(const Lines& counts);

} // namespace kevra
