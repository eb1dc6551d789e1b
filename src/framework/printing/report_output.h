#pragma once

#include "framework/report/exports/exports.h"

namespace kevra {

class Context;
class Screen;

enum class Output { Printer, Preview, Previewer, Export };

ReportStyle reportStyle(const Context& context);

/// Sends a report to the printer, to a window, or to the export program of the screen.
void xReport2(Screen& screen, Output output, const Report& report, PageRange pages = {});

} // namespace kevra
