#pragma once

#include <chrono>

class QWidget;
struct xcb_connection_t;

namespace kevra {

/// The program's own connection to the display server; none on the offscreen platform.
xcb_connection_t* displayConnection();

/// Waits, at most `limit`, until the window manager has handled everything the program asked of it so far: on a
/// loaded machine it answers a placing late, and the answers to earlier placings keep coming after a later one.
/// Answers at once where no window manager answers (the offscreen platform). Whether it caught up in time.
bool windowManagerCaughtUp(std::chrono::milliseconds limit);

/// Returns once the program has taken in every event that the display server sent it before now, such as the focus
/// that it gave a menu just shown: the server answers a question of its own in turn. At once without a display.
void displayCaughtUp();

/// Puts the window system's focus on that window, as a window manager may do late, and waits until the program has
/// taken it in; the program may pass it on, as it does from a window that a modal one holds. False where there is no
/// window system to do so (the offscreen platform).
bool windowManagerFocuses(QWidget* window);

/// While it lives, the display serves the program alone, and what the window manager does for what the program asks
/// waits until it ends: the order that a loaded machine gives by chance, made certain.
class WindowManagerHeld {
public:
    WindowManagerHeld();
    ~WindowManagerHeld();
    WindowManagerHeld(const WindowManagerHeld&) = delete;
    WindowManagerHeld& operator=(const WindowManagerHeld&) = delete;
};

} // namespace kevra
