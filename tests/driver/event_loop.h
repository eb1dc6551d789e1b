#pragma once

#include <functional>

namespace kevra {

/// Runs the action inside the program's event loop, and returns once the program waits for the user again: the
/// action has ended, or a modal window is holding it. The loop has a stack of its own, so a test reads top to bottom.
void act(std::function<void()> action);

} // namespace kevra
