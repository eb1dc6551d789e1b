#pragma once

namespace kevra {

class Screen;

/// Runs the installation's `scr_<name>` program, if there is one, with the window as `ooKey`, the record's fields as
/// named values and the screen's rows. A fault in it is shown and the window opens all the same.
void runScreenProgram(Screen& screen);

} // namespace kevra
