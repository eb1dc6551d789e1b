#pragma once

#include "shell/settings.h"

namespace kevra {

/// A typed goods code is looked up as a barcode first.
bool sheetsMatchBarcodes(const Settings& settings);
/// A goods code that no item has may be added as an item.
bool sheetsMayAddItems(const Settings& settings);
/// A typed line costs the item's average cost, else its standard cost.
bool sheetsCostAverage(const Settings& settings);
/// The counting staff field is not typed in.
bool sheetStaffIsLocked(const Settings& settings);
/// The goods value of a count file may be an item's barcode.
bool countFilesCarryBarcodes(const Settings& settings);

} // namespace kevra
