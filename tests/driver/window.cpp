/*
 * Turns calls such as "press this caption" into the key and mouse events that a user's hand would
 * cause, and reads back what the widgets then show. A call looks its target up by caption among
 * the widgets of one screen, brings the window forward, turns tabs and scrolls until the target
 * shows, and sends the events inside act(). Typing goes to whatever holds the focus, so a click on
 * a field or cell has to come before keys(). The screen is held through a QPointer that is checked
 * at use, because events may close it, and what cannot be done ends in a std::runtime_error.
 */
#include "driver/window.h"

#include "driver/event_loop.h"
#include "framework/printing/preview_window.h"
#include "framework/screens.h"
#include "framework/touch/paged_panel.h"

#include <QTest>
#include <QtWidgets>

namespace kevra {

namespace {

// The caption comes by value because remove() changes it. "存檔(&S)" is called "存檔", and blanks on
// either side are ignored. An empty caption matches nothing, not even an empty wanted text, so
// unnamed widgets are never found by accident.
bool isCalled(QString caption, const QString& wanted)
{
    static const QRegularExpression accessKey(R"(\(&.\))");
    return !caption.isEmpty() && withoutBlanks(caption.remove(accessKey)) == withoutBlanks(wanted);
}

// Climbs to the nearest dialog, starting with the widget itself, so a dialog nested in a screen is
// its own home and its contents are not counted among the outer screen's. Null when no dialog
// stands above.
QWidget* homeOf(QWidget* widget)
{
    while (widget && !qobject_cast<QDialog*>(widget))
        widget = widget->parentWidget();
    return widget;
}

/// Hidden only by standing on another tab page does not count as hidden.
bool isOffered(const QWidget* widget, const QWidget* screen)
{
    // The widget must stand below the screen, or the climb would run past it to a null parent. A
    // stacked widget hides the pages it does not show, and QTabWidget keeps its pages in one,
    // hence the exception.
    for (; widget != screen; widget = widget->parentWidget()) {
        if (widget->isHidden() && !qobject_cast<QStackedWidget*>(widget->parentWidget()))
            return false;
    }
    return true;
}

/// Those in view first.
template <class Widget>
std::vector<Widget*> widgetsOf(QWidget* screen)
{
    std::vector<Widget*> found;
    for (QWidget* child : screen->findChildren<QWidget*>()) {
        // The order of the tests matters: homeOf() proves that the screen is an ancestor, which
        // isOffered() relies on.
        if (auto* widget = dynamic_cast<Widget*>(child); widget && homeOf(child) == screen && isOffered(child, screen))
            found.push_back(widget);
    }
    // isVisibleTo() is false for widgets on a tab page that is turned away. With the same caption
    // on two pages, the one on the current page thus comes first, and callers that take the first
    // match get it. The stable partition keeps the order within both groups.
    std::ranges::stable_partition(found, [&](QWidget* widget) { return widget->isVisibleTo(screen); });
    return found;
}

// Climbs from the widget outwards, so nested tabs are all turned to the page that holds it.
void bringIntoView(QWidget* widget)
{
    for (QWidget* page = widget; page->parentWidget(); page = page->parentWidget()) {
        // A tab page's parent is the tab widget's inner stack, so the tab widget itself is two
        // levels up. indexOf() confirms that this ancestor really is one of its pages.
        auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
        if (tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
        if (auto* area = qobject_cast<QScrollArea*>(page))
            area->ensureWidgetVisible(widget);
    }
}

QPoint indicatorOf(QAbstractButton* button)
{
    // On a page that has not been shown yet it has no size.
    act([=] { bringIntoView(button); });
    // Six pixels from the left is on the indicator. The centre of a box stretched far wider than
    // its caption may lie outside the area where Qt accepts the click.
    return {6, button->height() / 2};
}

// Sends press and release in separate steps and asks for the focus window anew each time, as the
// press may open or close one. With no focus window the key goes nowhere and nothing is thrown.
void sendKey(int code, Qt::KeyboardModifiers modifiers, const QString& text)
{
    for (const bool pressed : {true, false}) {
        act([=] {
            if (QWindow* window = QGuiApplication::focusWindow())
                QTest::simulateEvent(window, pressed, code, pressed ? modifiers : Qt::NoModifier, text, false, 0);
        });
    }
}

// A cell with a check state answers "1" or "0" instead of its text. Any state but unchecked gives
// "1", so Qt::Checked, which is 2, does too.
QString textAt(const RowList& list, int line, int column)
{
    const QModelIndex index = list.model()->index(line, column);
    const QVariant tick = index.data(Qt::CheckStateRole);
    return tick.isValid() ? (tick.toInt() ? "1" : "0") : index.data().toString();
}

// Being noreturn, it lets functions such as choose() and pick() end in it without returning a
// value.
[[noreturn]] void fail(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

} // namespace

// The pointer turns null when the screen is deleted. One that still exists but is hidden counts as
// closed as well.
bool Window::isOpen() const
{
    return m_screen && m_screen->isVisible();
}

// The other methods reach the widgets through here, so a closed window gives a clear failure
// instead of a null pointer. Using m_screen directly is right only after this has passed.
Screen& Window::screen() const
{
    if (!isOpen())
        fail("the window has closed");
    return *m_screen;
}

void Window::activate() const
{
    QWidget* top = screen().window();
    // A visible modal dialog below the top window would keep real input from the screen, so the
    // failure quotes its text, or its title if it is no message box. Dialogs embedded in the
    // window are skipped by isWindow().
    for (QDialog* dialog : top->findChildren<QDialog*>()) {
        if (!dialog->isWindow() || !dialog->isVisible() || !dialog->isModal())
            continue;
        const auto* box = qobject_cast<QMessageBox*>(dialog);
        fail(m_screen->name() + " is waiting for: " + (box ? box->text() : dialog->windowTitle()));
    }
    // Null for a screen that is a window of its own; otherwise the frame around it in the MDI
    // area, which has an active window of its own besides the program's.
    auto* frame = qobject_cast<QMdiSubWindow*>(m_screen->parentWidget());
    if (QApplication::activeWindow() == top && (!frame || frame == frame->mdiArea()->activeSubWindow()))
        return;
    act([=] { top->activateWindow(); });
    // Activation is only a request to the window system, so it has to be awaited before the frame
    // inside is made active.
    actUntil([=] { return QApplication::activeWindow() == top; }, "the window is not activated");
    if (frame)
        act([=] { frame->mdiArea()->setActiveSubWindow(frame); });
}

// Editors of grid cells are left out, so a column's caption does not pass for a field. The object
// name must match exactly, the caption only apart from blanks and access key. Null when nothing
// fits.
Input* Window::findInput(const QString& caption) const
{
    std::vector<Input*> inputs = widgetsOf<Input>(&screen());
    std::erase_if(inputs, [&](Input* input) {
        return input->isCell() || !(isCalled(input->entry().caption, caption) || input->objectName() == caption);
    });
    return inputs.empty() ? nullptr : inputs.front();
}

Input& Window::input(const QString& caption) const
{
    Input* found = findInput(caption);
    if (!found)
        fail("no field " + caption + " in " + m_screen->name());
    return *found;
}

QAbstractButton* Window::findButton(const QString& caption) const
{
    // The first button that fits by any of its names wins: a tool tip on an earlier button beats a
    // caption on a later one.
    for (QAbstractButton* button : widgetsOf<QAbstractButton>(&screen())) {
        if (isCalled(button->text(), caption) || isCalled(button->accessibleName(), caption)
            || isCalled(button->toolTip(), caption) || button->objectName() == caption)
            return button;
    }
    return nullptr;
}

std::pair<RowList*, int> Window::findColumn(const QString& caption) const
{
    for (RowList* list : widgetsOf<RowList>(&screen())) {
        for (int index = 0; const Entry& entry : list->columns()) {
            if ((isCalled(entry.caption, caption) || entry.column.label() == caption) && !list->isColumnHidden(index))
                return {list, index};
            // Hidden columns are counted though never returned, so the index stays the model's
            // own. With the middle one of three columns hidden, the last still has index 2.
            ++index;
        }
    }
    return {};
}

std::pair<RowList*, int> Window::listColumn(const QString& caption) const
{
    const auto found = findColumn(caption);
    if (!found.first)
        fail("no column " + caption + " in " + m_screen->name());
    return found;
}

RowList& Window::list() const
{
    const std::vector<RowList*> lists = widgetsOf<RowList>(&screen());
    if (lists.empty())
        fail("no list in " + m_screen->name());
    return *lists.front();
}

// The point is in the widget's own coordinates and defaults to its centre. Scrolling must come
// before the mapping to the window, because it moves the widget.
void Window::clickOn(QWidget* widget, std::optional<QPoint> at, Qt::MouseButton button)
{
    activate();
    act([=] { bringIntoView(widget); });
    // The press may already close the window and destroy its handle; the release is then left out.
    const QPointer<QWindow> window = widget->window()->windowHandle();
    const QPoint place = widget->mapTo(widget->window(), at.value_or(widget->rect().center()));
    for (const auto action : {QTest::MousePress, QTest::MouseRelease}) {
        act([=] {
            if (window)
                QTest::mouseEvent(action, window, button, {}, place, 0);
        });
    }
}

Window& Window::press(const QString& caption)
{
    activate();
    QAbstractButton* button = findButton(caption);
    // Qt would swallow a click on a disabled button without a sign, so it is refused here.
    if (!button || !button->isEnabled())
        fail("no enabled button " + caption + " in " + m_screen->name());
    // A finger presses a touch button beside its caption, which on some buttons only sinks them.
    const bool isSlot = dynamic_cast<PanelSlot*>(button) != nullptr;
    clickOn(button, isSlot ? std::optional(QPoint(4, button->height() / 2)) : std::nullopt);
    return *this;
}

// A button is preferred to a field of the same caption. Unlike press(), this does not ask whether
// the button is enabled.
Window& Window::rightClick(const QString& caption)
{
    QAbstractButton* button = findButton(caption);
    clickOn(button ? button : input(caption).editor(), {}, Qt::RightButton);
    return *this;
}

Window& Window::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    activate();
    // Only the space bar carries text here. Plain letters belong in keys(), which sends the
    // character along with the key code.
    sendKey(key, modifiers, key == Qt::Key_Space ? " " : "");
    return *this;
}

Window& Window::keys(const QString& text)
{
    // Split into whole code points, so a character that takes two UTF-16 units is sent as one. The
    // window is activated before each, so a message raised in mid-text stops the typing with its
    // own words.
    for (const char32_t code : text.toUcs4()) {
        activate();
        const QString character = QString::fromUcs4(&code, 1);
        if (code == U'\n' || code == U'\t') {
            sendKey(code == U'\n' ? Qt::Key_Return : Qt::Key_Tab, {}, {});
        } else if (code < 0x80) {
            // Qt's key codes for ASCII are those of the capital letters: "a" goes out as code 0x41
            // with the text "a". The text alone carries the case, as no Shift is sent.
            sendKey(character.toUpper().at(0).unicode(), {}, character);
        } else {
            act([=] {
                // An unfinished composition comes first, then the commit, whose empty preedit
                // clears it, so the field goes through both states of an input method.
                QInputMethodEvent composing("ㄓ", {});
                QInputMethodEvent commit;
                commit.setCommitString(character);
                for (QEvent* event : {&composing, &commit})
                    QCoreApplication::sendEvent(QGuiApplication::focusObject(), event);
            });
        }
    }
    return *this;
}

Window& Window::drop(const QString& text)
{
    activate();
    act([=] {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            return;
        // The drag events hold only a pointer to this data, so it has to live until all three are
        // delivered. The enter goes first, as Qt hands the move and the drop to the widget that
        // accepted it.
        QMimeData dragged;
        dragged.setText(text);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
        QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
        QDropEvent dropped(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
        for (QEvent* event : std::initializer_list<QEvent*>{&enter, &move, &dropped})
            QCoreApplication::sendEvent(target, event);
    });
    return *this;
}

Window& Window::click(const QString& field)
{
    activate();
    Input& target = input(field);
    if (!target.acceptsFocus())
        fail("the field " + field + " takes no input");
    // Where a click would open or toggle something, the focus arrives as it does by Tab.
    QWidget* editor = target.editor();
    if (editor->inherits("QLineEdit") || editor->inherits("QPlainTextEdit")) {
        clickOn(editor, QPoint(5, 8));
    } else {
        act([=] {
            bringIntoView(editor);
            editor->setFocus();
        });
    }
    return *this;
}

// Works on whatever has the focus, so callers click first. An empty text just clears the field.
void Window::replaceText(const QString& text)
{
    key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_Delete).keys(text);
}

Window& Window::fill(const QString& field, const QString& text)
{
    click(field).replaceText(text);
    return *this;
}

Window& Window::type(const QString& field, const QString& text)
{
    return fill(field, text).key(Qt::Key_Tab);
}

Window& Window::choose(const QString& field, const QString& option)
{
    // Without a field the whole screen is searched. Radio buttons are tried first, then the
    // entries of a drop-down.
    QWidget* scope = field.isEmpty() ? static_cast<QWidget*>(&screen()) : &input(field);
    for (QRadioButton* button : scope->findChildren<QRadioButton*>()) {
        if (isCalled(button->text(), option) && isOffered(button, &screen())) {
            clickOn(button, indicatorOf(button));
            return *this;
        }
    }
    auto* box = scope->findChild<QComboBox*>();
    if (!box)
        fail("no option " + option);
    click(field);
    for (int index = 0; index < box->count(); ++index) {
        const QString text = box->itemText(index);
        if (text == option || isCalled(text, option) || text.split("　").contains(option)) {
            act([=] {
                box->setCurrentIndex(index);
                // setCurrentIndex() does not emit activated(), which QComboBox keeps for a user's
                // choice, so it is emitted here, even if the index was already the current one.
                Q_EMIT box->activated(index);
            });
            return *this;
        }
    }
    fail("no entry " + option + " in " + field);
}

Window& Window::tick(const QString& caption, bool ticked)
{
    auto* box = qobject_cast<QCheckBox*>(input(caption).editor());
    // A click toggles, so it is made only when the state differs. The field's editor must be a
    // QCheckBox.
    if (box->isChecked() != ticked)
        clickOn(box, indicatorOf(box));
    return *this;
}

Window& Window::pressBeside(const QString& field)
{
    // Direct children only, so that a tool button inside the editor itself is not taken for the
    // one beside it.
    auto* button = input(field).findChild<QToolButton*>({}, Qt::FindDirectChildrenOnly);
    if (!button || !button->isEnabled())
        fail("no enabled button beside " + field);
    clickOn(button);
    return *this;
}

// Needs at least one cell, since the first decides whether the last line is still free. Cells are
// typed in the order given.
Window& Window::addLine(const Cells& cells)
{
    const QString first = cells.front().first;
    RowList* lines = listColumn(first).first;
    if (lines->rowCount() == 0)
        clickOn(lines->viewport());
    // A zero counts as empty: with "0" in that cell the line is used again, with "12" the Down key
    // goes on to a new one.
    if (const QString last = cell(lines->rowCount() - 1, first); !last.isEmpty() && Decimal::parse(last) != Decimal()) {
        // From the first column, which seldom has a rule.
        clickCell(lines->rowCount() - 1, lines->columns().front().column.label());
        key(Qt::Key_Down);
    }
    // Counted again, because the steps above may have added a line: where 2 lines became 3, this
    // is 2.
    const int line = lines->rowCount() - 1;
    for (const auto& [column, text] : cells)
        typeCell(line, column, text);
    return *this;
}

Window& Window::clickCell(int line, const QString& column, Qt::MouseButton button)
{
    activate();
    const auto [lines, index] = listColumn(column);
    const QModelIndex cell = lines->model()->index(line, index);
    if (!cell.isValid())
        fail(QString("no line %1").arg(line));
    act([lines = lines, cell] {
        bringIntoView(lines);
        lines->scrollTo(cell);
    });
    // Taken after the scrolling, which changes it. It is in the viewport's coordinates, so the
    // click goes to the viewport and not to the list.
    const QRect place = lines->visualRect(cell);
    clickOn(lines->viewport(), QPoint(place.left() + 6, place.center().y()), button);
    return *this;
}

Window& Window::typeCell(int line, const QString& column, const QString& text)
{
    // The second activate() makes a message raised by the click fail with its own text. Without
    // the check below, the text would land in whatever else has the focus.
    clickCell(line, column).activate();
    if (!screen().activeInput() || !screen().activeInput()->isCell())
        fail("the cell " + column + " takes no input");
    replaceText(text);
    return key(Qt::Key_Tab);
}

// Searches line by line, then column by column, for exactly this text; ticks compare as "1" and
// "0".
Window& Window::pick(const QString& text)
{
    RowList& rows = list();
    for (int line = 0; line < rows.rowCount(); ++line) {
        for (int index = 0; index < int(rows.columns().size()); ++index) {
            if (textAt(rows, line, index) != text)
                continue;
            activate();
            act([&] { rows.scrollTo(rows.model()->index(line, index)); });
            const QPoint place =
                rows.viewport()->mapTo(rows.window(), rows.visualRect(rows.model()->index(line, index)).center());
            // The first press may close the window; the remaining events are then skipped.
            const QPointer<QWindow> window = rows.window()->windowHandle();
            // Two presses in quick succession, with no time added between them.
            for (const auto& [type, held] : {std::pair(QEvent::MouseButtonPress, Qt::LeftButton),
                                             {QEvent::MouseButtonRelease, Qt::NoButton},
                                             {QEvent::MouseButtonPress, Qt::LeftButton},
                                             {QEvent::MouseButtonRelease, Qt::NoButton}}) {
                act([=, type = type, held = held] {
                    if (window)
                        qt_handleMouseEvent(window, place, window->mapToGlobal(place), held, Qt::LeftButton, type, {},
                                            ++QTest::lastMouseTimestamp);
                });
            }
            // Moves the shared mouse clock on by a second, so that the next click is not taken for
            // a continuation of this double click.
            QTest::lastMouseTimestamp += 1000;
            return *this;
        }
    }
    fail("no line with " + text + " in " + m_screen->name());
}

QString Window::text(const QString& field) const
{
    const Input& found = input(field);
    const auto* line = qobject_cast<QLineEdit*>(found.editor());
    // With an input mask, QLineEdit::text() includes the mask's separators, so masked fields
    // answer through Input, as do editors that are no line edit.
    return line && line->inputMask().isEmpty() ? line->text() : found.text();
}

QString Window::cell(int line, const QString& column) const
{
    const auto [lines, index] = listColumn(column);
    return textAt(*lines, line, index);
}

QStringList Window::column(const QString& caption) const
{
    QStringList texts;
    for (int line = 0; line < listColumn(caption).first->rowCount(); ++line)
        texts << cell(line, caption);
    return texts;
}

int Window::lineCount() const
{
    return list().rowCount();
}

int Window::currentLine() const
{
    return list().currentRow();
}

// A field takes precedence over a button of the same caption. Unknown captions answer false
// instead of throwing.
bool Window::isEnabled(const QString& caption) const
{
    if (const Input* field = findInput(caption))
        return field->acceptsFocus();
    const QAbstractButton* button = findButton(caption);
    return button && button->isEnabled();
}

bool Window::offers(const QString& caption) const
{
    return findInput(caption) || findButton(caption) || findColumn(caption).first;
}

QString Window::focused() const
{
    // The focus may be in an inner part of an editor that has no name, so the nearest named
    // ancestor below the screen answers. Empty when there is none.
    for (const QWidget* widget = screen().focusWidget(); widget && widget != m_screen;
         widget = widget->parentWidget()) {
        if (!widget->accessibleName().isEmpty())
            return withoutBlanks(widget->accessibleName());
    }
    return {};
}

Document Window::preview()
{
    press("prvbtn");
    auto* shown = dynamic_cast<PreviewWindow*>(screen().workspace().screens().back());
    if (!shown) {
        // If a message kept the preview from opening, this throws with its text; the plainer
        // failure below is for when nothing is waiting.
        activate();
        fail("no preview opened");
    }
    // Copied before the preview is dismissed, so the pages can still be read afterwards.
    const Document document = shown->document();
    act([=] { shown->dismiss(); });
    saveShot(document.pageImage(0, 96), document.name);
    return document;
}

QString Window::printed()
{
    const Document document = preview();
    QStringList pages;
    for (int page = 0; page < document.pageCount(); ++page)
        pages << document.pageText(page);
    // Form feeds stand between pages only: two pages give one, a single page none.
    return pages.join(u'\f');
}

Window& Window::shot(const QString& name)
{
    // Asked here as well as in saveShot(), to spare grabbing the screen when no pictures are
    // wanted.
    if (qEnvironmentVariableIsSet("KEVRA_SHOTS"))
        act([&] { saveShot(screen().grab().toImage(), name); });
    return *this;
}

void saveShot(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("KEVRA_SHOTS");
    const QFileInfo file(folder + "/" + name + ".png");
    // The folder is tested first, so without KEVRA_SHOTS nothing is created. A name with a slash,
    // such as "a/b", gets its subfolder "a" made.
    if (!folder.isEmpty() && QDir().mkpath(file.path()))
        image.save(file.filePath());
}

QString shownTip()
{
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QString shownSize(QSize size)
{
    return QString("%1×%2").arg(size.width()).arg(size.height());
}

QString shownPlace(QRect place)
{
    return QString("%1 at %2,%3").arg(shownSize(place.size())).arg(place.x()).arg(place.y());
}

QString Message::text() const
{
    // A long message puts its long part where it scrolls.
    QString whole = m_box->text();
    // The blank line is put in only when both parts have text.
    if (!m_box->informativeText().isEmpty())
        whole += (whole.isEmpty() ? "" : "\n\n") + m_box->informativeText();
    return whole;
}

QString Message::title() const
{
    return m_box->windowTitle();
}

void Message::answer(Answer answer)
{
    using Box = QMessageBox;
    // Indexed by the value of Answer, so the order here must follow that enumeration, and a new
    // answer needs its entry at the same place.
    constexpr Box::StandardButton Buttons[] = {Box::NoButton, Box::Ok,     Box::Cancel, Box::Abort,
                                               Box::Retry,    Box::Ignore, Box::Yes,    Box::No};
    // Null when the box does not have that button, which makes the test fail with the message's
    // text.
    QAbstractButton* button = m_box->button(Buttons[int(answer)]);
    if (!button)
        fail("that is no answer to: " + text());
    act([button] { button->click(); });
}

} // namespace kevra
