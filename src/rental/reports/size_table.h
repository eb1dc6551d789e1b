#pragma once

#include "shell/settings.h"
#include "store/row.h"

namespace kevra {

/// Folds contract lines into one row for each note and item group, with a quantity for each size slot, and fills the
/// last page up with an end marker and blank rows.
Rows sizeTable(const Rows& lines, const Settings& settings);

/// `lcSize1` to `lcSize14`, the headings of the size columns, and `xpage_line`, the rows on a page.
void putSizeValues(Row& values, const Settings& settings);

} // namespace kevra
