#pragma once

#include "report/exports/exports.h"

namespace kevra {

class Context;
class Messages;
class Screen;

enum class Output { Printer, Preview, Previewer, Export };

ReportStyle reportStyle(const Context& context);

/// Sends a report to the printer, to a window, or to the export program of the screen. Throws Error.
void xReport2(Screen& screen, Output output, const Report& report, PageRange pages = {});
/// Labels are printed whole or previewed; the other two outputs do nothing.
void labelRun(Screen& screen, Output output, const Report& report);

/// The report's pages, with progress shown over the screen.
Document renderPages(Screen& screen, const Report& report);
/// Lays out what is still to come of the document, with progress shown over the window. Throws Error.
void layOutRest(const Messages& window, const Document& document);
/// For pages joined from several reports. They have no rows to export, so Output::Export does nothing.
void outputPages(Screen& screen, Output output, Document document, PageRange pages = {});

} // namespace kevra
