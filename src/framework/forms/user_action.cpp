/*
 * Notes in each window the last command the user gave there, for lastUserAction to read back. One
 * ActionRecorder, installed on the application, sees events before their receivers do, so the note
 * is already in place when a click's handler runs. The text is kept as a dynamic property of the
 * top-level window and goes when that window does.
 */
#include "framework/forms/user_action.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace kevra {

namespace {

constexpr char Property[] = "kevraLastAction";
constexpr char RecorderName[] = "kevraActionRecorder";

// Decides what may be recorded. Shift does not count as a command modifier, so "a" and Shift+A are
// both left out, while Ctrl+A, F3 and Enter pass.
bool isCommandKey(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return true;
    const int key = event.key();
    return (key >= Qt::Key_F1 && key <= Qt::Key_F35)
           || QList<int>{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Delete,
                         Qt::Key_Insert, Qt::Key_Up,    Qt::Key_Down,   Qt::Key_PageUp, Qt::Key_PageDown}
                  .contains(key);
}

QString nameOf(const QAbstractButton& button)
{
    // An icon button without text goes by its tooltip, and failing that by its accessible name.
    // "&Save" on a button named savebtn gives "Save (savebtn)".
    QString caption = button.text().isEmpty() ? button.toolTip() : button.text();
    caption.remove(u'&');
    if (caption.isEmpty())
        caption = button.accessibleName();
    return button.objectName().isEmpty() ? caption : QString("%1 (%2)").arg(caption, button.objectName());
}

void remember(QWidget* window, const QString& action)
{
    if (window)
        window->setProperty(Property, action);
}

class ActionRecorder : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        // A shortcut is announced by an override and never arrives as a key press.
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            const bool chooses =
                event->type() == QEvent::MouseButtonRelease
                || (event->type() == QEvent::KeyPress && isCommandKey(*static_cast<QKeyEvent*>(event)));
            // An open menu is a window itself, so the choice is credited to the window of the
            // menu's parent, where lastUserAction will be asked.
            if (chooses && menu->activeAction() && menu->parentWidget())
                remember(menu->parentWidget()->window(), "選 " + menu->activeAction()->text().remove(u'&'));
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget);
                   button && event->type() == QEvent::MouseButtonRelease) {
            remember(widget->window(), "按 " + nameOf(*button));
        } else if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
                   && isCommandKey(*static_cast<QKeyEvent*>(event))) {
            const auto* key = static_cast<QKeyEvent*>(event);
            remember(widget->window(), "鍵 " + QKeySequence(key->keyCombination()).toString());
        }
        // False in every case, so the event goes on to its receiver; recording never swallows
        // input.
        return false;
    }
};

} // namespace

void rememberUserActions()
{
    // The recorder is found again by its name, so repeated calls, one for each Workspace, install
    // a single filter.
    if (!qApp || qApp->findChild<QObject*>(RecorderName, Qt::FindDirectChildrenOnly))
        return;
    auto* recorder = new ActionRecorder(qApp);
    recorder->setObjectName(RecorderName);
    qApp->installEventFilter(recorder);
}

QString lastUserAction(const QWidget* window)
{
    return window ? window->property(Property).toString() : QString();
}

} // namespace kevra
