#pragma once

#include "catalogue/rules/barcode/barcode_labels.h"
#include "shell/context.h"

namespace kevra {

inline constexpr char BarcodeProgram[] = "plabelset";

/// The steps of the built-in print that need a window.
struct BarcodeSteps {
    /// False when the user cancels.
    std::function<bool(Lines&)> editCounts;
    std::function<void(const Lines&)> print;
    std::function<void(const QString&)> inform;
};

/// Gives a `prg` folder that holds no program yet the shipped one.
void installBarcodeProgram(const ProgramFolder& home);

/// Runs the installation's program in place of the built-in print. The shipped one, `share/prg/plabelset.js`, says what
/// it is handed. Throws Error.
void runBarcodeProgram(Context& context, const Row& criteria, const BarcodeSteps& steps);

} // namespace kevra
