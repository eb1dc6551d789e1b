#pragma once

#include "catalogue/rules/barcode/barcode_labels.h"
#include "shell/context.h"

namespace kevra {

// Both files are in code page 950, and replace the last run's in the temporary folder. A failure throws Error.

/// Writes `barcode.txt` in fixed columns and starts the printer's program on it.
void printWithSato(const Context& context, const BarcodeLabels& labels);
/// Answers the path of `barcode.CSV`.
QString writeBarcodeCsv(const Context& context, const BarcodeLabels& labels);

} // namespace kevra
