#pragma once

#include "app/main_window.h"
#include "driver/event_loop.h"
#include "driver/window.h"
#include "support/engines.h"

class QTimer;

namespace kevra {

/// One running Kevra with its main window. Make two on one ScratchDatabase for two workstations.
/// Its clock stands at 2024-03-05 10:00. A message left unanswered fails the test.
class Station {
public:
    explicit Station(const ScratchDatabase& scratch);
    ~Station();

    Context& context() { return m_context; }
    Database& database() { return m_context.db(); }
    Settings& settings() { return m_context.settings; }
    Registry& registry() { return m_registry; }
    MainWindow& mainWindow() { return *m_mainWindow; }
    /// Gives the program's window this size and waits until it has it: on a display the window manager applies it in
    /// its own time, and a window opened before then would be laid out for the old one.
    void resizeProgram(int width, int height);
    void resizeProgram(QSize size) { resizeProgram(size.width(), size.height()); }
    /// Switches the login on and gives the user these ten digits for a cell.
    void grant(Cell cell, const QString& digits);

    /// Through the menu. The bar may stand in a submenu.
    Window open(const QString& pad, const QString& bar);
    bool canOpen(const QString& pad, const QString& bar);
    /// By name and modal, as another window would; answered() tells what came of it.
    Window ask(const QString& name, const Request& request = {});
    const std::optional<Choice>& answered() const { return m_answer; }
    /// Any registered window without arguments, a child after its opener. Null when it closes at once.
    Screen* openAnyhow(const QString& name);
    /// Every message, menu and modal window, of every station.
    void closeAll();
    /// Every message, menu and window in front of that one, innermost first.
    static void closeAbove(const Screen& screen);
    /// An open window, by name or title.
    Window window(const QString& nameOrTitle);
    bool isOpen(const QString& name) const { return m_mainWindow->workspace().isOpen(name); }

    /// The waiting message, which must contain that text.
    Message expectMessage(const QString& text);
    /// Empty when none is waiting.
    QString message() const;

private:
    QMessageBox* waitingBox() const;
    QAction* menuAction(const QString& pad, const QString& bar);

    Context m_context;
    Registry m_registry;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::optional<Choice> m_answer;
};

/// While it lives, presses 停止 on the first progress window as soon as it shows, as a user would while the work runs.
class StopWhenShown {
public:
    StopWhenShown();
    ~StopWhenShown();
    StopWhenShown(const StopWhenShown&) = delete;
    StopWhenShown& operator=(const StopWhenShown&) = delete;

    bool hasPressed() const { return m_pressed; }

private:
    std::unique_ptr<QTimer> m_timer;
    bool m_pressed = false;
};

/// The base of screen tests; see ON_BOTH_ENGINES.
class StationTest : public EngineTest {
protected:
    Station station{scratch};
    Database& db = station.database();
};

} // namespace kevra
