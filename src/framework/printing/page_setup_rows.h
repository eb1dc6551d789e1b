#pragma once

#include "store/row.h"

class QPrinter;

namespace kevra {

namespace csResult {
inline constexpr auto src = textField("src", 20);
inline constexpr auto name = textField("name", 40);
inline constexpr auto value = textField("value", 80);
} // namespace csResult

/// Lists a printer's page, mode and names. Lengths are millimetres; what the printer does not tell is 0.
Rows pageSetupRows(const QPrinter& printer, bool english);

} // namespace kevra
