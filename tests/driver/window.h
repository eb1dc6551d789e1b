#pragma once

#include "framework/forms/screen.h"
#include "report/engine/document.h"

#include <QPointer>

class QMessageBox;

namespace kevra {

/// Captions and texts, in order.
using Cells = std::vector<std::pair<QString, QString>>;

/// A window as a clerk meets it: real key and mouse events, things found by their captions. Blanks in a caption do
/// not count; a field also answers to its column's name, and a button to its tool tip or name. Whatever cannot be
/// done (no such field, a disabled button, a message in the way) throws and says why.
class Window {
public:
    explicit Window(Screen* screen) : m_screen(screen) {}

    bool isOpen() const;
    Screen& screen() const;
    /// Brings the window to the front and waits until the window manager has handed it the focus, as a click on it
    /// would; throws if a modal window holds it.
    void activate() const;

    Window& press(const QString& button);
    Window& rightClick(const QString& buttonOrField);
    Window& key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    /// Types wherever the focus is; Chinese goes through the input method.
    Window& keys(const QString& text);
    /// Drags text from another program and drops it wherever the focus is.
    Window& drop(const QString& text);
    /// Clicks into a field.
    Window& click(const QString& field);
    /// Replaces the text of a field and stays in it.
    Window& fill(const QString& field, const QString& text);
    /// The same, and leaves it with Tab.
    Window& type(const QString& field, const QString& text);
    /// An option or an entry of a drop-down; the field may be left empty for an option.
    Window& choose(const QString& field, const QString& option);
    Window& tick(const QString& box, bool ticked = true);
    /// The "..." button of a field.
    Window& pressBeside(const QString& field);

    // The grid or list in view; with several, the one that has that column. Lines count from 0.
    /// Goes to a new last line, or to the last one while the first of these cells is still empty there.
    Window& addLine(const Cells& cells);
    Window& clickCell(int line, const QString& column, Qt::MouseButton button = Qt::LeftButton);
    /// Types and leaves the cell with Tab.
    Window& typeCell(int line, const QString& column, const QString& text);
    /// Double-clicks the first line that has this text in any cell.
    Window& pick(const QString& text);

    QString text(const QString& field) const;
    QString cell(int line, const QString& column) const;
    QStringList column(const QString& caption) const;
    int lineCount() const;
    int currentLine() const;
    /// A button, or a field that takes input.
    bool isEnabled(const QString& buttonOrField) const;
    /// A button, field or column.
    bool offers(const QString& caption) const;
    /// The caption of the field, cell or button that has the focus.
    QString focused() const;

    /// Previews a report window's report, closes the preview and answers the pages.
    Document preview();
    /// The text of all those pages.
    QString printed();

    /// Saves `<name>.png` in the folder that KEVRA_SHOTS names, if it names one. preview() does so for its first page.
    Window& shot(const QString& name);

private:
    Input* findInput(const QString& caption) const;
    Input& input(const QString& caption) const;
    QAbstractButton* findButton(const QString& caption) const;
    std::pair<RowList*, int> findColumn(const QString& caption) const;
    std::pair<RowList*, int> listColumn(const QString& caption) const;
    RowList& list() const;
    void clickOn(QWidget* widget, std::optional<QPoint> at = {}, Qt::MouseButton button = Qt::LeftButton);
    void replaceText(const QString& text);

    QPointer<Screen> m_screen;
};

/// A message box that is waiting.
class Message {
public:
    explicit Message(QMessageBox* box) : m_box(box) {}

    QString text() const;
    QString title() const;
    void answer(Answer answer);
    void ok() { answer(Answer::Ok); }

private:
    QMessageBox* m_box;
};

void saveShot(const QImage& image, const QString& name);

/// The tip that stands on the screen now, or a blank one: Qt answers the text of a tip it has just hidden too.
QString shownTip();

/// A window's size as a failing look tells it: "width×height".
QString shownSize(QSize size);
/// A window's place as a failing look tells it: "width×height at x,y".
QString shownPlace(QRect place);

} // namespace kevra
