#pragma once

#include <chrono>

namespace kevra {

/// Waits, at most `limit`, until the window manager has handled everything the program asked of it so far: on a
/// loaded machine it answers a placing late, and the answers to earlier placings keep coming after a later one.
/// Answers at once where no window manager answers (the offscreen platform). Whether it caught up in time.
bool windowManagerCaughtUp(std::chrono::milliseconds limit);

} // namespace kevra
