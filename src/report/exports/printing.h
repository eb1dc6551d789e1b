#pragma once

#include "report/exports/exports.h"

#include <QPageLayout>

class QPagedPaintDevice;
class QPrinter;

namespace kevra {

class Selection;

/// Prints at true size on the document's own paper; the printer's other settings hold. Throws Error.
///
/// A valid `sheet` takes the place of that paper: the pages stand inside its margins, turned or shrunk if need be.
void printDocument(const Document& document, QPrinter& printer, PageRange pages = {}, const Progress& progress = {},
                   const QPageLayout& sheet = {});

/// False when the device failed.
bool paintPages(const Selection& pages, QPagedPaintDevice& device, const QPageLayout& sheet = {});

} // namespace kevra
