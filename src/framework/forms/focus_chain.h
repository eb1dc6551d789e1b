#pragma once

#include "framework/controls/callback.h"

#include <QKeyEvent>

#include <map>

class QWidget;

namespace kevra {

class FocusStop;
class Input;
class Screen;

/// The keyboard's way through a screen: Enter and Tab from field to field, the jump keys F3 to F12, and leaving a
/// field, which runs its checks when the *user* leaves it. A touch screen goes without: a key there is the action.
class FocusChain {
public:
    explicit FocusChain(Screen& screen);

    Input* activeInput() const { return m_activeInput; }
    void setActiveInput(Input* input) { m_activeInput = input; }
    /// The focus stands where the screen put it, not where the mouse took it.
    void settle();

    /// The user leaves the field being typed in; false when it refuses.
    bool leaveInput();
    /// As Enter and Shift+Tab do.
    void moveFocus(bool forward);
    /// Without the checks of the field that has the focus.
    void focusOn(const Column& field);
    /// The first field that takes the focus, else the first list.
    void takeFocus();

    void bindKey(Qt::Key key, Hook action) { m_keys[key] = std::move(action); }
    void jumpKey(Qt::Key key, const Column& field);
    bool handleFunctionKey(const QKeyEvent* event);
    /// Tab and Shift+Tab.
    void focusNextPrevChild(bool next);

    /// After a refresh: a field that no longer takes the focus lets it go.
    void refreshed();

private:
    /// Catches up with a focus that the mouse has moved.
    void follow();
    void jumpTo(FocusStop* stop);
    void focusNeighbour(QWidget* from, bool forward);
    FocusStop* defaultTarget(int key) const;

    Screen& m_screen;
    std::map<int, Hook> m_keys;
    Input* m_activeInput = nullptr;
    const QWidget* m_settledFocus = nullptr;
    bool m_isLeaving = false;
};

} // namespace kevra
