#pragma once

#include "report/engine/report.h"

namespace kevra {

class Screen;

/// Runs the screen's export program and opens what it wrote. Without one it offers the raw rows, or a new program.
void exportData(Screen& screen, const Report& report);

} // namespace kevra
