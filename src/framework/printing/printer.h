#pragma once

#include "report/exports/exports.h"

#include <QPrinter>

namespace kevra {

class Screen;

/// The printer of a workstation's runs, kept in `Workspace::shared<Printer>()`.
struct Printer {
    QPrinter device{QPrinter::HighResolution};
    /// Invalid until the user has set up a page; until then each layout prints on its own paper.
    QPageLayout sheet;
    /// What the last confirmed page set-up chose, as rows of `src`, `name` and `value`.
    Rows csResult;

    /// The sheet, or else the printer's own paper without margins, since layouts bring theirs.
    QPageLayout pageLayout() const;
    /// A page set-up does not outlast the printer it was made for.
    void choose(const QString& name);
};

/// Prints without a dialog, with progress shown over the screen. Throws Error.
void printPages(Screen& screen, const Document& document, PageRange pages = {});

} // namespace kevra
