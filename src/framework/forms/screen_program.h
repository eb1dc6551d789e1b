#pragma once

namespace kevra {

class Screen;

/// Runs the installation's `scr_<name>` program, if there is one, with the window as `ooKey`. A fault in it is shown
/// and the window opens all the same.
void runScreenProgram(Screen& screen);
/// Runs the installation's program of that name with the window as `ooKey`. Throws Error when there is none, or
/// when it fails after whatever it has done so far.
void runWindowProgram(Screen& screen, const QString& name);

} // namespace kevra
