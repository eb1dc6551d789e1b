#pragma once

#include "framework/controls/callback.h"
#include "framework/controls/control.h"
#include "shell/rights.h"

#include <QToolButton>

namespace kevra {

/// A button as a screen states it. Pressing it first leaves the field being typed in, with that field's checks.
struct Command {
    /// Alt with this letter presses it.
    Command& key(char letter);
    /// For a picture button that is to show a word as well.
    Command& captioned(const QString& text);
    /// A Breeze icon name.
    Command& icon(const QString& name);
    Command& tip(const QString& text);
    /// Caption and tool tip under the English switch.
    Command& english(const QString& caption, const QString& tip = {});
    /// The button's name for screen programs and for Screen::button().
    Command& named(const QString& name);

    Command& whileEditing();
    Command& whileBrowsing();
    Command& enabledWhen(Condition condition);
    Command& visibleWhen(Condition condition);
    Command& visible(bool isVisible);
    /// Hidden from a user without this right.
    Command& needs(Right right);
    /// Disabled while no window of this name is registered.
    Command& opens(const QString& window);
    /// For undo and cancel, which must work whatever the field holds.
    Command& skipsChecks();
    Command& onRightClick(Hook hook);
    /// As large as the touch keys beside it, for a finger.
    Command& forFinger();
    /// A large key with a large picture, for a window of a few keys.
    Command& large();

    QString caption;
    Hook action;

    struct Options {
        char key = 0;
        QKeySequence shortcut;
        QString icon;
        QString tip;
        QString englishCaption;
        QString englishTip;
        QString name;
        QString window;
        std::optional<Right> right;
        std::vector<Condition> enabled;
        Condition visible;
        Hook rightClick;
        bool skipsChecks = false;
        bool forFinger = false;
        bool large = false;
    } options;
};

Command scmdbtn(const QString& caption, Hook action);
/// The two picture buttons of a dialog; Ctrl+Enter and Alt+C press them.
Command okButton(Hook action);
Command cancelButton(Hook action = {});

/// A Qt object of its own kind, so that findChildren<Button*> finds buttons of ours and no other tool button.
class Button : public QToolButton, public Control {
    Q_OBJECT

public:
    enum class Look { Push, Bar };

    Button(Screen& screen, Command command, Look look = Look::Push);

    Command& command() { return m_command; }
    void setCaption(const QString& caption);
    void refresh() override;
    QSize sizeHint() const override;
    /// A bar's button may drop its key from the caption where the bar is short of room, never the caption itself.
    QSize minimumSizeHint() const override;

private:
    bool event(QEvent* event) override;
    void run(const Hook& hook);

    Screen& m_screen;
    Command m_command;
};

} // namespace kevra
