#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>

namespace kevra {

/// Runs the action inside the program's event loop, and returns once the program waits for the user again: the
/// action has ended, or a modal window is holding it. The loop has a stack of its own, so a test reads top to bottom.
void act(std::function<void()> action);

/// How long the driver waits at most for a display to answer. A window manager on a loaded machine answers late; the
/// wait ends as soon as it has, so the bound is generous.
inline constexpr std::chrono::milliseconds DisplayPatience{30'000};

/// Lets the program run until `done` holds or `limit` has passed, and answers whether it holds: on a real display
/// the server and the window manager answer in their own time, after the program waits for the user again.
bool awaitDisplay(const std::function<bool()>& done, std::chrono::milliseconds limit = DisplayPatience);

/// The same, throwing and naming `what` if it does not hold in time.
void actUntil(const std::function<bool()>& done, const char* what);

/// An action after which the program did not wait for the user again in time: it is still busy where it was.
class ActTimedOut : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// While it lives, an act() that has not come back within the limit throws ActTimedOut instead of waiting on.
class ActLimit {
public:
    explicit ActLimit(std::chrono::milliseconds limit);
    ~ActLimit();
    ActLimit(const ActLimit&) = delete;
    ActLimit& operator=(const ActLimit&) = delete;

private:
    std::chrono::milliseconds m_previous;
};

} // namespace kevra
