#pragma once

#include "framework/report/exports/exports.h"

class QPagedPaintDevice;
class QPrinter;

namespace kevra {

class Selection;

/// Prints at true size on the document's own paper; the printer's other settings hold. Throws Error.
void printDocument(const Document& document, QPrinter& printer, PageRange pages = {}, const Progress& progress = {});

/// False when the device failed.
bool paintPages(const Selection& pages, QPagedPaintDevice& device);

} // namespace kevra
