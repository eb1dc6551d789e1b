#pragma once

#include "report/engine/layout.h"

namespace kevra {

/// One pixel for each module, quiet zones included; a linear code is one pixel high.
/// Throws Error for data that the symbology cannot carry.
QImage barcodeModules(const QString& data, Symbology symbology);

} // namespace kevra
