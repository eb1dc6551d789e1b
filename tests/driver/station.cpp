/*
 * Drives the program from a test: sets up a main window on a scratch database, opens windows
 * through the menu or by name, and finds the message that waits. Work on the widgets goes mostly
 * through act(), which also returns when a modal window holds the action, so the test can go on
 * while the call that opened the window is still unfinished. Such calls lie one inside the other,
 * so closing goes from the innermost outwards, and it comes before the main window is destroyed.
 */
#include "driver/station.h"

#include "driver/window_manager.h"

#include "app/windows.h"
#include "base/text.h"
#include "framework/forms/theme.h"

#include <QTest>
#include <QtWidgets>

namespace kevra {

namespace {

// Looks through a menu and its submenus depth first, or through the top row alone of a menu bar;
// null when no prompt matches.
QAction* actionIn(QWidget* menu, const QString& prompt)
{
    // A menu may bring its items up to date only when it is about to show; the signal lets it do
    // so without appearing.
    if (auto* popup = qobject_cast<QMenu*>(menu))
        Q_EMIT popup->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (withoutBlanks(action->text()) == withoutBlanks(prompt))
            return action;
        // A greyed submenu is returned in place of the item found inside it, so isEnabled() on the
        // result answers for the way there too.
        if (QAction* inner = action->menu() && qobject_cast<QMenu*>(menu) ? actionIn(action->menu(), prompt) : nullptr)
            return action->isEnabled() ? inner : action;
    }
    return nullptr;
}

/// Innermost first, whichever station it belongs to: each is holding the call that opened the next.
void closeInFrontOf(const QWidget* kept)
{
    const auto inFront = [kept] {
        const QWidget* modal = QApplication::activeModalWidget();
        return QApplication::activePopupWidget() || (modal && modal != kept);
    };
    // The bound ends the loop when a window refuses to close; without it the test would hang here.
    for (int most = 100; most > 0 && inFront(); --most) {
        // One window for each act(): closing it lets the call it held run on, which may open or
        // close others, so what is in front is looked up afresh.
        act([kept] {
            QWidget* modal = QApplication::activeModalWidget();
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            else if (auto* screen = dynamic_cast<Screen*>(modal); screen && screen != kept)
                screen->dismiss();
            else if (modal && modal != kept)
                modal->hide();
        });
    }
}

} // namespace

Station::Station(const ScratchDatabase& scratch) : m_context(scratch.folder()), m_registry(allWindows())
{
    scratch.configure(settings());
    // A fixed time, 5 March 2024 at 10:00, keeps results the same from run to run; it is set
    // before today is refreshed.
    m_context.clock = [] { return QDateTime({2024, 3, 5}, {10, 0}); };
    m_context.refreshToday();
    m_context.openData();

    act([this] {
        static std::once_flag themed;
        std::call_once(themed, theme::apply);
        // Otherwise closing the last window could quit the application and end the event loop that
        // later stations still need.
        QApplication::setQuitOnLastWindowClosed(false);
        m_mainWindow = std::make_unique<MainWindow>(m_context, m_registry);
        m_mainWindow->installMenu();
        m_mainWindow->resize(1366, 740);
        m_mainWindow->show();
    });
    // On a display the window manager places the program's window in its own time, and a size that a test asks for
    // before then gives way to the one it places: the test would read the windows inside for the old size.
    actUntil([this] { return QApplication::activeWindow() == m_mainWindow.get(); },
             "the program's window is not placed");
}

void Station::resizeProgram(int width, int height)
{
    const QSize wanted(width, height);
    act([&] { m_mainWindow->resize(wanted); });
    // The program takes the size it asked for at once, and the window manager's late answers to earlier sizes may
    // still take it back and forth: it has its size once they are all in.
    if (!windowManagerCaughtUp(DisplayPatience))
        throw std::runtime_error("the window manager did not answer in time");
    if (!awaitDisplay([&] { return m_mainWindow->size() == wanted; })) {
        // Qt does not make a window smaller than its minimum: with a least width of 800, asking
        // for 640 leaves 800 and fails here, so the error names the minimum as well.
        const QSize held = m_mainWindow->size();
        const QSize least = m_mainWindow->minimumSize();
        throw std::runtime_error(QString("the program's window stays %1×%2 where %3×%4 was asked (at least %5×%6)")
                                     .arg(held.width())
                                     .arg(held.height())
                                     .arg(width)
                                     .arg(height)
                                     .arg(least.width())
                                     .arg(least.height())
                                     .toStdString());
    }
}

Station::~Station()
{
    // While an exception unwinds the test, a box left open is likely its consequence, so no second
    // failure is added.
    if (waitingBox() && std::uncaught_exceptions() == 0)
        ADD_FAILURE() << "a message was left unanswered: " << message().toStdString();
    // The calls held by modal windows must return while the main window still exists, as they may
    // go on using it.
    closeAll();
    act([this] { m_mainWindow.reset(); });
}

void Station::closeAll()
{
    // With nothing to keep, every popup and modal window goes; windows that are not modal stay
    // open.
    closeInFrontOf(nullptr);
}

void Station::closeAbove(const Screen& screen)
{
    closeInFrontOf(&screen);
}

// Opens the chain of openers first, without asking the menu: if C names B and B names A, the order
// is A, B, C. An unregistered name has no opener.
Screen* Station::openAnyhow(const QString& name)
{
    const Registration* registration = m_registry.find(name);
    const QString openerName = registration ? registration->opener : QString();
    Screen* opener = openerName.isEmpty() ? nullptr : openAnyhow(openerName);
    // Captured by value, since a modal window can hold this action long after the function has
    // returned.
    act([=, this] { m_mainWindow->workspace().ask(name, {}, opener); });
    return m_mainWindow->workspace().find(name);
}

void Station::grant(Cell cell, const QString& digits)
{
    settings().set(pos::loginCheck, "1");
    // A second grant for the same cell replaces the first; other cells keep their rights.
    m_context.user.rights.insert_or_assign(cell, Rights(digits));
}

QAction* Station::menuAction(const QString& pad, const QString& bar)
{
    QAction* padAction = actionIn(m_mainWindow->menuBar(), pad);
    QAction* action = padAction ? actionIn(padAction->menu(), bar) : nullptr;
    if (!action)
        throw Error("no menu bar " + pad + " / " + bar);
    return action;
}

bool Station::canOpen(const QString& pad, const QString& bar)
{
    return menuAction(pad, bar)->isEnabled();
}

Window Station::open(const QString& pad, const QString& bar)
{
    if (!canOpen(pad, bar))
        throw Error("the menu bar is greyed: " + bar);
    const std::vector<Screen*>& screens = m_mainWindow->workspace().screens();
    // The vector is held by reference and so shows what the action adds. With 2 screens before and
    // 4 after, screens[2], the first new one, is returned; if none was added the Window gets null.
    const size_t before = screens.size();
    act([this] { m_mainWindow->activateWindow(); });
    act([action = menuAction(pad, bar)] { action->trigger(); });
    return Window(screens.size() > before ? screens[before] : nullptr);
}

Window Station::ask(const QString& name, const Request& request)
{
    // The answer arrives only when the workspace's call returns, which for a modal window is after
    // it closes. Until then it stays reset, so no earlier answer can be mistaken for this one.
    m_answer.reset();
    act([=, this] { m_answer = m_mainWindow->workspace().ask(name, request); });
    Screen* asked = m_mainWindow->workspace().find(name);
    // On a display the window manager hands the focus to the window in its own time.
    actUntil([asked] { return !asked || !asked->isVisible() || QApplication::activeWindow() == asked->window(); },
             "the window asked for is not activated");
    return Window(asked);
}

Window Station::window(const QString& nameOrTitle)
{
    const std::vector<Screen*>& screens = m_mainWindow->workspace().screens();
    // Searched from the back, so of several screens with the same name or title the last in the
    // list wins.
    const auto found = std::find_if(screens.rbegin(), screens.rend(), [&](const Screen* screen) {
        return screen->name() == nameOrTitle || screen->windowTitle() == nameOrTitle;
    });
    if (found == screens.rend())
        throw Error("no window " + nameOrTitle + " is open. " + message());
    return Window(*found);
}

QMessageBox* Station::waitingBox() const
{
    // Only boxes below the main window in the object tree are found.
    for (QMessageBox* box : m_mainWindow->findChildren<QMessageBox*>()) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

QString Station::message() const
{
    return waitingBox() ? Message(waitingBox()).text() : QString();
}

// Part of the text is enough, and an empty text accepts any message. The box stays open for the
// caller to answer.
Message Station::expectMessage(const QString& text)
{
    if (!waitingBox() || !message().contains(text.trimmed()))
        throw Error("expected the message " + text + " but found: " + (waitingBox() ? message() : "none"));
    return Message(waitingBox());
}

StopWhenShown::StopWhenShown() : m_timer(std::make_unique<QTimer>())
{
    // The work being stopped holds its caller, so the press has to come from a timer that fires
    // while the work lets events through.
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(widget);
            if (!progress || !progress->isVisible())
                continue;
            for (QPushButton* button : progress->findChildren<QPushButton*>()) {
                if (withoutBlanks(button->text()) == u"停止") {
                    QTest::mouseClick(button, Qt::LeftButton);
                    m_pressed = true;
                    m_timer->stop();
                }
            }
        }
    });
    // Looked for at each turn of the event loop, which the work gives from within.
    m_timer->start(0);
}

// The timer goes with this object, so its slot cannot run afterwards on a destroyed one.
StopWhenShown::~StopWhenShown() = default;

} // namespace kevra
