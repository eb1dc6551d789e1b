/*
 * Keeps track of which field the user is typing in and moves the focus between the stops of a
 * screen. A move first asks the active field to leave, which may refuse, then enters the target
 * and settles, that is, remembers the focus as one the screen placed itself. A focus change from
 * elsewhere, such as a mouse click, differs from the settled one; it is noticed a moment later and
 * put through the same leaving and entering.
 */
#include "framework/forms/focus_chain.h"

#include "framework/controls/button.h"
#include "framework/controls/grid.h"
#include "framework/controls/input.h"
#include "framework/forms/screen.h"

#include <QtWidgets>

namespace kevra {

namespace {

// Looks at the widget itself first, then at its parents. A dialog ends the search, so a widget in
// a dialog opened over the screen is not taken for part of the screen below.
template <class Type>
Type* enclosing(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (auto* found = dynamic_cast<Type*>(widget))
            return found;
        if (qobject_cast<QDialog*>(widget))
            break;
    }
    return nullptr;
}

/// The grid for one of its cells.
FocusStop* stopAround(QWidget* widget)
{
    // The grid wins over a nearer stop, so its cells count as one stop.
    Grid* grid = enclosing<Grid>(widget);
    return grid ? static_cast<FocusStop*>(grid) : enclosing<FocusStop>(widget);
}

/// A read-only field that a jump key may stop at during an entry, for Enter to go on from there.
bool isBookmark(const Screen& screen, const Input& input)
{
    return screen.isEditing() && input.entry().options.isReadOnly && !input.isHidden();
}

} // namespace

FocusChain::FocusChain(Screen& screen) : m_screen(screen)
{
    // Later, not inside the click that moved the focus: leaving a field may show a message.
    QObject::connect(qApp, &QApplication::focusChanged, &screen, [this](QWidget*, QWidget* now) {
        if (enclosing<Screen>(now) != &m_screen)
            return;
        // A field that takes the focus where the window is too small for the whole form comes into sight.
        m_screen.showInBody(now);
        QTimer::singleShot(0, &m_screen, [this] { follow(); });
    });
}

void FocusChain::settle()
{
    m_settledFocus = m_screen.focusWidget();
}

void FocusChain::refreshed()
{
    // Let go without its leaving checks, as the user did not leave it.
    if (m_activeInput && !m_activeInput->acceptsFocus())
        m_activeInput = nullptr;
    if (const Input* focused = enclosing<Input>(m_screen.focusWidget());
        focused && !focused->acceptsFocus() && !isBookmark(m_screen, *focused))
        m_screen.setFocus();
}

void FocusChain::takeFocus()
{
    m_screen.setFocus();
    m_screen.refresh();
    const auto usable = [this](FocusStop& stop) {
        return stop.acceptsFocus() && dynamic_cast<QWidget&>(stop).isVisibleTo(&m_screen);
    };
    if (m_activeInput)
        m_activeInput->enter();
    else if (FocusStop* first = m_screen.firstControl<FocusStop>(usable))
        first->enter();
    else if (auto* list = m_screen.findChild<QAbstractItemView*>(); list && list->isVisibleTo(&m_screen))
        list->setFocus();
    settle();
}

void FocusChain::focusOn(const Column& field)
{
    // With no active input, the `leaveInput()` inside `jumpTo()` finds nothing to check and lets
    // the jump through.
    m_activeInput = nullptr;
    m_screen.refresh();
    jumpTo(&m_screen.input(field));
}

void FocusChain::jumpTo(FocusStop* stop)
{
    // The target is tested before leaving, so a jump to a field that takes no focus does not run
    // the checks of the current one.
    if (!stop || !stop->acceptsFocus() || !leaveInput())
        return;
    m_screen.showPageOf(dynamic_cast<QWidget&>(*stop));
    stop->enter();
    settle();
}

void FocusChain::jumpKey(Qt::Key key, const Column& field)
{
    bindKey(key, [this, field] {
        Input& target = m_screen.input(field);
        if (!isBookmark(m_screen, target))
            return jumpTo(&target);
        if (leaveInput()) {
            // Gives plain focus without `enter()`; settling keeps `follow()` from treating it as a
            // mouse move.
            target.editor()->setFocus();
            settle();
        }
    });
}

bool FocusChain::leaveInput()
{
    // Words still being composed belong to the field that is checked.
    if (enclosing<Screen>(QApplication::focusWidget()) == &m_screen)
        QGuiApplication::inputMethod()->commit();
    if (!m_activeInput || m_isLeaving)
        return true;
    bool left = false;
    {
        // Leaving may itself move the focus; the flag lets a nested call through at once and is
        // reset even if a rule throws.
        const QScopedValueRollback leaving(m_isLeaving, true);
        left = m_activeInput->leave();
    }
    m_screen.refresh();
    return left && !m_screen.isClosed();
}

void FocusChain::moveFocus(bool forward)
{
    // Taken before leaving, since the checks may move the focus.
    QWidget* from = m_screen.focusWidget() ? m_screen.focusWidget() : &m_screen;
    // A leaving rule that put the focus somewhere has the last word.
    if (leaveInput() && !m_activeInput)
        focusNeighbour(from, forward);
}

void FocusChain::focusNeighbour(QWidget* from, bool forward)
{
    const FocusStop* left = stopAround(from);
    const auto step = forward ? &QWidget::nextInFocusChain : &QWidget::previousInFocusChain;
    // Goes round the ring once; back at `from`, the focus stays where it is.
    for (QWidget* widget = (from->*step)(); widget != from; widget = (widget->*step)()) {
        if (enclosing<Screen>(widget) != &m_screen || !(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled()
            || !widget->isVisibleTo(&m_screen) || widget->window() != m_screen.window())
            continue;
        FocusStop* stop = stopAround(widget);
        // Skips the other widgets of the stop being left, so Tab in a grid passes over the rest of
        // its cells.
        if (stop && (stop == left || !stop->acceptsFocus()))
            continue;
        if (stop)
            stop->enter();
        else
            widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        m_screen.refresh();
        return settle();
    }
}

void FocusChain::focusNextPrevChild(bool next)
{
    // Qt also comes here when the focused widget is hidden or disabled, which is no move of the user's.
    QWidget* focused = m_screen.focusWidget();
    // The screen itself then holds the focus, so that no field is left or entered.
    if (m_screen.isRefreshing() || m_screen.isClosed() || (focused && !focused->isVisibleTo(&m_screen)))
        m_screen.setFocus();
    else
        moveFocus(next);
}

void FocusChain::follow()
{
    QWidget* now = m_screen.focusWidget();
    if (now == m_settledFocus || m_isLeaving || m_screen.isClosed() || enclosing<Screen>(now) != &m_screen)
        return;
    Input* input = enclosing<Input>(now);
    if (!input || input != m_activeInput) {
        // Focus parked on the screen itself does not count as leaving the field.
        if (now != &m_screen && leaveInput() && !m_activeInput && input && input->acceptsFocus())
            input->enter();
    }
    settle();
}

FocusStop* FocusChain::defaultTarget(int key) const
{
    if (key == Qt::Key_F6)
        return m_screen.firstControl<Grid>([this](Grid& grid) { return grid.isVisibleTo(&m_screen); });
    // F5 finds the first key field, F7 the first writable field that is no key; another key finds
    // nothing, and `jumpTo()` ignores null.
    return m_screen.firstControl<Input>([key](Input& input) {
        const Entry::Options& options = input.entry().options;
        return key == Qt::Key_F5 ? options.isKey : key == Qt::Key_F7 && !options.isKey && !options.isReadOnly;
    });
}

bool FocusChain::handleFunctionKey(const QKeyEvent* event)
{
    const int key = event->key();
    // With a modifier the key is passed on, so Alt+F4 keeps its usual meaning.
    if (key < Qt::Key_F3 || key > Qt::Key_F12 || event->modifiers())
        return false;
    // A screen's own binding comes first and may replace even F3 and F4.
    if (const auto bound = m_keys.find(key); bound != m_keys.end()) {
        m_screen.perform([&] { bound->second(m_screen, m_screen.record()); });
    } else if (key == Qt::Key_F3 || key == Qt::Key_F4) {
        const char* wanted = key == Qt::Key_F3 ? "savebtn" : "abortbtn";
        if (auto* found = m_screen.firstControl<Button>([&](Button& button) { return button.objectName() == wanted; }))
            found->click();
    } else {
        jumpTo(defaultTarget(key));
    }
    return true;
}

} // namespace kevra
