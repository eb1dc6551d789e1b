#pragma once

#include "base/value.h"

#include <vector>

namespace kevra {

/// The cells of a workbook's first worksheet, a row to each of its rows from the first on and a cell to each
/// column from the first on; a row with nothing in it is an empty one. A cell is a text or a number; one formatted as
/// a date is its day number, which the reader checks and counts as a spreadsheet does. An empty cell is an empty
/// Value. Reads `.xlsx` and the older `.xls`, told apart by their contents, not their name.
/// Throws Error for a file that is neither or is damaged.
std::vector<std::vector<Value>> readWorkbook(const QString& path);

} // namespace kevra
