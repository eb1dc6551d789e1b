#pragma once

#include "framework/forms/screen.h"

namespace kevra {

// What the user confirms in any of these holds for the following runs; cancelling changes nothing.

/// The page set-up dialog. It also fills Printer::csResult.
void setprinter(Screen& screen);
/// The set-up button: the page set-up, or the printer with its properties and copies, as the settings say.
void setUpPrinter(Screen& screen);
void choosePrinter(Screen& screen);
/// The page set-up or the choice of a printer, as the settings say.
void getPrn(Screen& screen);

/// Gives a layout the printer's paper, as a file of the program folder, unless the settings forbid it.
void set92pzno(Workspace& workspace, const QString& layout);

/// `getprinter`: answers the name of an installed printer.
class PrinterChooser : public Screen {
public:
    explicit PrinterChooser(const Opening& opening);
};

/// A panel for a window without a print bar. `devset` holds 1 for the printer, 2 for the screen and 3 for a file.
Item pchoice_p(const Column& devset, Hook confirm);

} // namespace kevra
