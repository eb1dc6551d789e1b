#pragma once

#include "catalogue/rules/barcode/barcode_labels.h"
#include "shell/context.h"

namespace kevra {

/// The library of a printer maker. It is looked for in the program folder first.
struct PrinterLibrary {
    QString file;
    /// Those that a label needs.
    QStringList functions;
};

/// Nothing for a service that uses none.
std::optional<PrinterLibrary> printerLibraryOf(BarcodeService service);

// Each stops at the first call that fails, closes the printer and throws Error.
void printWithArgox(const Context& context, const BarcodeLabels& labels);
void printWithGodex(const Context& context, const BarcodeLabels& labels);
void printWithTsc(const Context& context, const BarcodeLabels& labels);

} // namespace kevra
