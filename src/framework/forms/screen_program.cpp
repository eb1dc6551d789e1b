/*
 * Runs a script file against a window, handing it a FormHandle rather than the Screen itself.
 * FormHandle makes a ControlHandle for inputs, buttons, list columns and those labels that no
 * earlier handle answers to; callbacks in the handle carry a change through to the real widget.
 * runWindowProgram builds the form handle, exposes it and runs the file, while runScreenProgram
 * does so for the screen's own name and turns an Error into a warning. The handles last only for
 * that one run.
 */
#include "framework/forms/screen_program.h"

#include "base/text.h"
#include "framework/controls/input.h"
#include "framework/forms/screen.h"
#include "platform/script.h"

#include <QtWidgets>

namespace kevra {

namespace {

/// A field, button, label or column, as much of it as a program may touch.
class ControlHandle : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ objectName CONSTANT)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)

public:
    // rename and hide are called unchecked, so whoever makes a handle must supply both. disable
    // may stay empty, as it does for columns and labels; setEnabled(false) then changes only the
    // flag.
    struct Actions {
        std::function<void(const QString&)> rename;
        std::function<void()> hide;
        std::function<void()> disable;
    };

    // The form becomes the QObject parent, which lets find() reach the handle and frees it
    // together with the form.
    ControlHandle(QObject* form, const QString& name, QString caption, Actions actions)
        : QObject(form), m_caption(std::move(caption)), m_actions(std::move(actions))
    {
        setObjectName(name);
    }

    QString caption() const { return m_caption; }
    // The new caption is stored as well as shown, so later lookups go by it: once "A" is renamed
    // "B", control("B") finds the handle and control("A") does so only if that is its object name.
    void setCaption(const QString& caption) { m_actions.rename(m_caption = caption); }
    // A program can take away, but cannot give back what rights or settings withhold.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible)
    {
        // The exchange lets hide run once: the first false finds true and hides, a second finds
        // false and does nothing. Setting true is ignored.
        if (!visible && std::exchange(m_visible, false))
            m_actions.hide();
    }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled)
    {
        if (!enabled && std::exchange(m_enabled, false) && m_actions.disable)
            m_actions.disable();
    }

private:
    QString m_caption;
    Actions m_actions;
    bool m_visible = true;
    bool m_enabled = true;
};

/// `ooKey`
class FormHandle : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QObjectList controls READ children CONSTANT)

public:
    // The order of the loops is the order of precedence in find(): inputs and buttons, then list
    // columns, then labels. The screen must outlive this object, which keeps a reference to it.
    explicit FormHandle(Screen& screen) : m_screen(screen)
    {
        for (Control* control : screen.controls()) {
            if (auto* input = dynamic_cast<Input*>(control))
                add(input);
            else if (auto* button = dynamic_cast<Button*>(control))
                add(button);
        }
        for (QTableView* table : screen.findChildren<QTableView*>()) {
            if (auto* list = dynamic_cast<RowList*>(table))
                add(list);
        }
        for (QLabel* label : screen.findChildren<QLabel*>()) {
            // A label that merely repeats a field's caption gets no handle of its own, so that
            // caption keeps leading to the field.
            if (!find(label->text()))
                new ControlHandle(this, {}, label->text(),
                                  {[=](const QString& text) { label->setText(text); }, [=] { label->hide(); }});
        }
    }

    QString caption() const { return m_screen.windowTitle(); }
    void setCaption(const QString& caption) { m_screen.setWindowTitle(caption); }

    /// By field name, button name or caption.
    Q_INVOKABLE QObject* control(const QString& wanted)
    {
        ControlHandle* found = find(wanted);
        // throwError only raises the error in the script engine; this function still runs on and
        // returns null.
        if (!found)
            qjsEngine(this)->throwError("視窗沒有此元件: " + wanted);
        return found;
    }

private:
    ControlHandle* find(const QString& wanted) const
    {
        // Children come in the order they were made, so where two share a caption the first one
        // made answers.
        for (ControlHandle* handle : findChildren<ControlHandle*>()) {
            if (handle->objectName().compare(wanted, Qt::CaseInsensitive) == 0
                || withoutBlanks(handle->caption()) == withoutBlanks(wanted))
                return handle;
        }
        return nullptr;
    }
    void add(Input* input)
    {
        new ControlHandle(this, input->objectName(), input->entry().caption,
                          {[=](const QString& text) { input->setCaption(text); },
                           [=] { input->entry().visible(false); }, [=] { input->entry().readOnly(); }});
    }
    void add(Button* button)
    {
        new ControlHandle(this, button->objectName(), button->command().caption,
                          {[=](const QString& text) { button->setCaption(text); },
                           [=] { button->command().visible(false); },
                           [=] { button->command().enabledWhen([] { return false; }); }});
    }
    void add(RowList* list)
    {
        // The callbacks copy the column number as it stands in that round, so the increment at the
        // end does not shift the handles already made.
        for (int column = 0; const Entry& entry : list->columns()) {
            new ControlHandle(
                this, entry.column.label(), entry.caption,
                {[=](const QString& text) { list->setCaption(column, text); }, [=] { list->hideColumn(column); }});
            ++column;
        }
    }

    Screen& m_screen;
};

} // namespace

void runWindowProgram(Screen& screen, const QString& name)
{
    const QString path = screen.context().home.program(name);
    if (!QFile::exists(path))
        throw Error("no program " + path);
    // Declared before the script so that it is destroyed after it; the engine never holds a form
    // that is already gone.
    FormHandle form(screen);
    Script script;
    script.expose("ooKey", &form);
    script.run(path);
}

void runScreenProgram(Screen& screen)
{
    const QString path = screen.context().home.program("scr_" + screen.name());
    // Having no program is the normal case here, whereas runWindowProgram would throw for it and a
    // warning would appear.
    if (!QFile::exists(path))
        return;
    try {
        runWindowProgram(screen, "scr_" + screen.name());
    } catch (const Error& error) {
        screen.warn(
            screen.localized("調整程式" + path + "有誤,請修正", "Adjustment program " + path + " errors,please modify"),
            error.message());
    }
}

} // namespace kevra

#include "screen_program.moc"
