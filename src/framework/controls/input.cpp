/*
 * Ties one editor widget to one column of a row, taken from the screen's record or from a grid's
 * current line. Changes pass through `edited` into the row and on to the entry's change rules,
 * while `refresh` reads the row back and redraws. The screen's active input is shared state:
 * `enter` claims it, and `leave` runs the checks before giving it up. Events can outrun the focus,
 * so `edited`, `runEditing` and `handleKey` first make the previous field leave. An event filter
 * on the editor feeds them and decides whether Qt's own handling still follows.
 */
#include "framework/controls/input.h"

#include "base/text.h"
#include "framework/controls/editors.h"
#include "framework/forms/screen.h"
#include "framework/forms/theme.h"
#include "platform/desktop.h"

#include <QtWidgets>

namespace kevra {

// A cell gets neither a starting value nor an answer mark here, because one cell widget serves
// whichever line is current. For a field, the mark is put only when the row lacks it, so a mark
// already true survives.
Input* Input::create(Screen& screen, const Entry& entry, std::optional<CellHost> cell)
{
    Input* input = createEditor(screen, entry, std::move(cell));
    if (!input->isCell() && entry.options.initial)
        input->row().setValue(entry.column, entry.options.initial(screen, input->row()));
    // What a field starts with counts as typed.
    if (const auto& mark = entry.options.answerMark; mark && !input->isCell() && !input->row().has(*mark))
        input->row().put(*mark, false);
    return input;
}

Input::Input(Screen& screen, Entry entry, std::optional<CellHost> cell)
    : m_screen(screen), m_entry(std::move(entry)), m_cell(std::move(cell))
{
    setObjectName(m_entry.column.label());
    setAccessibleName(m_entry.caption);
    // Called for its side effect: it gives the row an empty value for this column if it has none
    // yet.
    row();
}

void Input::setEditor(QWidget* editor)
{
    const Entry::Options& options = m_entry.options;
    m_editor = editor;
    editor->setAccessibleName(m_entry.caption);
    const bool searches = options.isKey && options.opens;
    editor->setToolTip(options.tip.isEmpty() && searches
                           ? m_screen.localized("按滑鼠二下可瀏覽資料", "Browsable data under the mouse two")
                           : options.tip);
    watch(editor);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(isCell() ? 0 : 3);
    // An editor that does not fill keeps its own maximum width, and the stretch added at the end
    // takes the rest. A memo fills even at span 1, while a group of options does not fill even at
    // span 2.
    const bool fills =
        isCell() || (options.span > 1 && options.kind != Entry::Kind::Options) || options.kind == Entry::Kind::Memo;
    if (fills)
        editor->setMaximumWidth(QWIDGETSIZE_MAX);
    // The size hint of the editor no longer counts, so a cell takes whatever size the grid gives
    // it.
    if (isCell())
        editor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(editor, 100);
    for (const Entry::SideButton& side : options.buttons) {
        auto* button = new QToolButton;
        button->setText(side.caption);
        button->setToolTip(side.tip);
        button->setAccessibleName(side.tip);
        // Clicking the button leaves the focus where it is, so the click alone does not make a
        // field leave.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedHeight(editor->sizeHint().height());
        // The action is copied into the lambda, as `side` is a reference that ends with the loop.
        // While the field cannot be edited, the action runs without claiming the focus or firing
        // the change rules.
        connect(button, &QToolButton::clicked, this, [this, action = side.action] {
            if (isEditable())
                runEditing(action);
            else
                m_screen.perform([&] { call(action); });
        });
        layout->addWidget(m_buttons.emplace_back(button));
    }
    if (!options.note.isEmpty() && !isCell())
        layout->addWidget(noteLabel(options.note));
    if (!fills)
        layout->addStretch();
    setAutoFillBackground(isCell());
}

// Looks the row up at each call instead of keeping a reference, since the grid's current line can
// change and its lines can move. A cell whose index is below 0 gets `m_noLine`, so callers need no
// check for an empty grid. Computed and looked-up columns are not filled in, as they are not
// stored in the row by this input.
Row& Input::row() const
{
    const int line = m_cell ? m_cell->index() : -1;
    Row& row = !m_cell ? m_screen.record() : line >= 0 ? m_cell->lines[line] : m_noLine;
    if (!m_entry.options.computed && !m_entry.options.foundBy && !row.has(m_entry.column))
        row.put(m_entry.column, m_entry.column.empty());
    return row;
}

template <class Result, class RowType>
Result Input::call(const Callback<Result, RowType>& callback) const
{
    // Fetched even when the line's index is passed instead, so that the column exists before the
    // callback reads it.
    Row& own = row();
    if (const int line = m_cell ? m_cell->index() : -1; line >= 0)
        return callback(m_screen, m_cell->lines, line);
    return callback(m_screen, own);
}

void Input::setCaption(const QString& caption)
{
    m_entry.caption = caption;
    setAccessibleName(caption);
    if (m_label)
        m_label->setText(caption);
    else if (auto* box = qobject_cast<QCheckBox*>(m_editor))
        box->setText(caption);
}

QString Input::text() const
{
    return m_entry.textOf(m_value, m_screen.settings());
}

bool Input::isActive() const
{
    return m_screen.activeInput() == this;
}

bool Input::isEditable() const
{
    const Entry::Options& options = m_entry.options;
    // Read-only wins over always-on: a field with both set stays closed. The `enabled` callback
    // comes last and is asked only when the fixed conditions already allow editing.
    if (options.isReadOnly || !(m_screen.isEditing() || options.isAlwaysOn))
        return false;
    if (options.isMainKey && !m_screen.takesMainKey())
        return false;
    return !options.enabled || call(options.enabled);
}

bool Input::acceptsFocus() const
{
    return isEditable() && !isHidden();
}

int Input::pixelsFor(int characters) const
{
    return fontMetrics().horizontalAdvance(QString(characters, m_entry.options.isKey ? u'B' : u'0'));
}

void Input::refresh()
{
    if (!isCell() && m_entry.options.visible) {
        const bool visible = call(m_entry.options.visible);
        setVisible(visible);
        if (m_label)
            m_label->setVisible(visible);
    }
    // `m_editable` starts without a value, so the first refresh always applies the state, even
    // when it is false. The side buttons are updated only along with such a change.
    if (const bool editable = isEditable(); editable != m_editable) {
        m_editable = editable;
        setEditable(editable);
        for (size_t index = 0; const Entry::SideButton& side : m_entry.options.buttons) {
            auto* button = m_buttons[index++];
            button->setEnabled((editable || side.worksWhileBrowsing) && m_screen.canOpen(side.window));
        }
    }
    // Half-typed text stays as long as nothing else has changed the value.
    const Value value = m_entry.valueIn(m_screen, row());
    if (value != m_value || !isActive()) {
        m_value = value;
        display(value);
    }
}

void Input::setEditable(bool editable)
{
    // Not disabled: greyed text is hard to read, and browsing is mostly reading.
    m_editor->setAttribute(Qt::WA_TransparentForMouseEvents,
                           !editable && !m_editor->inherits("QLineEdit") && !m_editor->inherits("QPlainTextEdit"));
    m_editor->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    // A key would step a spin box that only shows, or clear its figure.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(m_editor))
        spin->setReadOnly(!editable);
    QPalette colours;
    colours.setColor(QPalette::Base, editable ? theme::Card : theme::ReadOnly);
    colours.setColor(QPalette::Highlight, theme::Accent);
    colours.setColor(QPalette::HighlightedText, theme::Card);
    m_editor->setPalette(colours);
}

void Input::enter()
{
    m_screen.setActiveInput(this);
    // Must be read before the focus is set below, or a field reached by key with the mouse resting
    // on it would look clicked.
    const bool clicked = m_editor->hasFocus() && m_editor->underMouse();
    // Reached by a key, as Tab would: the style draws the focus mark of a tick box or an option only then.
    if (!clicked)
        m_editor->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    if (!isAncestorOf(QApplication::focusWidget()))
        m_editor->setFocus();
    if (m_entry.options.isChinese && m_screen.settings().switchesInputMethod())
        switchInputMethod(true);
    if (!m_entry.options.entered.empty())
        m_screen.perform([this] { run(m_entry.options.entered); });
    // A click into existing text keeps the caret where the mouse put it. An empty field is
    // prepared however it was reached.
    if (!clicked || m_value.isEmpty())
        prepareForTyping(false);
}

bool Input::leave()
{
    // Turns true only as the last step, so whatever ends the guarded block early counts as a
    // refusal. `finishTyping` comes first because the checks read the value, not the text in the
    // editor.
    bool accepted = false;
    m_screen.guarded([&] {
        finishTyping();
        const Condition& accepts = m_entry.options.accepts;
        if (!keyIsAccepted() || (accepts && !call(accepts)))
            return;
        m_screen.setActiveInput(nullptr); // a rule may send the focus elsewhere
        run(m_entry.options.left);
        m_screen.inputLeft(m_entry.column);
        accepted = true;
    });
    if (!accepted) {
        // Needed even though this input was active at the start: a leaving rule that fails does so
        // after the active input was cleared.
        m_screen.setActiveInput(this);
        m_screen.showPageOf(*this);
        m_editor->setFocus();
    } else if (m_entry.options.isChinese && m_screen.settings().switchesInputMethod()) {
        switchInputMethod(false);
    }
    return accepted;
}

// An empty value passes; requiring one is not this check's job. A main key must not exist yet,
// while another field with `mustExistIn` must name an existing entry: with "A01" on file, the
// first is refused and the second let through.
bool Input::keyIsAccepted() const
{
    const Entry::Options& options = m_entry.options;
    if (m_value.isEmpty())
        return true;
    QString refusal;
    QString reason;
    try {
        // Without `mustExistIn`, a main key is looked up in its own column.
        if (options.isMainKey && m_screen.db().exists(options.mustExistIn.value_or(m_entry.column), m_value))
            refusal = m_screen.localized(NumberInUse, "This number already exists within the file");
        else if (!options.isMainKey && options.mustExistIn && !m_screen.db().exists(*options.mustExistIn, m_value))
            refusal = m_screen.localized(NotOnFile, "Numbers are not file");
    } catch (const StoreError& error) {
        // A key that could not be looked up is not let through.
        refusal = m_screen.localized("無法連接資料通道,請重新執行", "Can not connect the data connection,rerun");
        reason = error.message();
    }
    if (!refusal.isEmpty())
        m_screen.msgbox(MessageKind::Refused, refusal, reason);
    return refusal.isEmpty();
}

void Input::edited(const Value& value, Edit edit)
{
    // Whatever road brought it, a field that only shows keeps its value and shows it again.
    if (!takesText()) {
        display(m_value);
        return;
    }
    // A tap or a drop arrives before the screen has followed the focus.
    if (m_screen.activeInput() && !isActive()) {
        if (!m_screen.leaveInput() || !isEditable())
            return;
        // Leaving the other field may have refreshed this one back to its old value, so the new
        // one is shown again.
        display(value);
    }
    m_screen.setActiveInput(this);
    const Value before = m_value;
    // Read back from the row, so `m_value` holds what the row has stored rather than what was
    // passed in. Picking "A" where "A" already stands leaves it equal to `before`, yet the change
    // rules of a field still run for `Chosen`, not for `Typed`.
    m_value = row().setValue(m_entry.column, value).value(m_entry.column);
    if (const auto& mark = m_entry.options.answerMark; mark && m_value != before && row().has(*mark))
        row().setValue(*mark, false);
    // The cells of a grid are worth reading anew only when a rule may have touched them.
    if ((m_value != before || edit == Edit::Chosen) && !(isCell() && m_entry.options.changed.empty()))
        m_screen.perform([this] { run(m_entry.options.changed); });
}

void Input::runEditing(const Hook& hook)
{
    // A right click arrives before the field that was being typed in has been left.
    if (!isEditable() || !(isActive() || m_screen.leaveInput()))
        return;
    m_screen.setActiveInput(this);
    m_editor->setFocus();
    // The comparison inside reads the row, because the hook writes there and not to `m_value`. The
    // change rules run in the same `perform` as the hook.
    const Value before = m_value;
    m_screen.perform([&] {
        call(hook);
        if (row().value(m_entry.column) != before)
            run(m_entry.options.changed);
    });
    // The hook may have moved the focus elsewhere, and then the caret here is left alone.
    if (isActive() && m_value != before)
        prepareForTyping(true);
}

void Input::run(const std::vector<Hook>& hooks)
{
    // `call` asks for the line's index anew for each hook, so an earlier hook may add or remove
    // lines.
    for (const Hook& hook : hooks)
        call(hook);
}

bool Input::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    // Qt applies an input method's words even to a read-only line, which refuses keys; a field that only shows takes
    // neither those nor a drop.
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (takesText())
            return false;
        event->ignore();
        return true;
    case QEvent::KeyPress:
        return handleKey(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonRelease:
        if (!m_entry.options.clicked || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        // `runEditing` does nothing on a field that cannot be edited, but the event is still
        // consumed.
        runEditing(m_entry.options.clicked);
        return true;
    case QEvent::MouseButtonDblClick:
        if (!m_entry.options.opens)
            return false;
        runEditing(m_entry.options.opens);
        return true;
    case QEvent::ContextMenu:
        if (m_entry.options.rightClick)
            runEditing(m_entry.options.rightClick);
        else if (!(isCell() && m_entry.options.isKey))
            m_screen.showEditMenu(m_editor, static_cast<QContextMenuEvent*>(event)->globalPos());
        // Also consumed for a key cell without a right-click hook, which therefore shows no menu
        // at all.
        return true;
    case QEvent::Wheel:
        // The wheel scrolls what is behind; it never changes a value that happens to lie under the mouse.
        if (m_entry.options.kind != Entry::Kind::Combo && m_entry.options.kind != Entry::Kind::Spin)
            return false;
        // Returning true keeps the event from the editor, and ignoring it lets Qt offer it to the
        // parent widget.
        event->ignore();
        return true;
    default:
        return false;
    }
}

// True means the key is used up; false passes it on to the editor.
bool Input::handleKey(QKeyEvent* event)
{
    // A key typed ahead arrives before the screen has followed the focus.
    if (m_screen.activeInput() && !isActive()) {
        // The key is dropped if the other field refuses to be left, if its leaving rule activated
        // another input, or if this field is closed as a result.
        if (!m_screen.leaveInput() || m_screen.activeInput() || !isEditable())
            return true;
        enter();
    }
    const Entry::Options& options = m_entry.options;
    const int key = event->key() == Qt::Key_Enter ? Qt::Key_Return : event->key();
    // The access key of a disabled button is not meant as a letter.
    if (event->modifiers() == Qt::AltModifier && key >= Qt::Key_0 && key <= Qt::Key_Z)
        return true;
    // Enter on the keypad arrives as `Key_Enter` with the keypad modifier; it becomes `Key_Return`
    // above and still counts as plain.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    // The order sets precedence: the entry's own keys beat the picker on F2, which beats the first
    // side button. The grid is asked before Return moves the focus, so it can use Return itself.
    if (const auto own = options.keys.find(key); own != options.keys.end() && plain) {
        runEditing(own->second);
    } else if (key == Qt::Key_F2 && plain && options.opens) {
        runEditing(options.opens);
    } else if (key == Qt::Key_F2 && !m_buttons.empty()) {
        m_buttons.front()->click();
    } else if (m_cell && m_cell->takesKey(event)) {
        return true;
    } else if (key == Qt::Key_Return && options.kind != Entry::Kind::Memo) {
        m_screen.moveFocus(true);
    } else {
        // Return in a memo ends up here too, so it can still reach the editor as a line break if
        // the screen does not use it.
        return m_screen.handleFunctionKey(event);
    }
    return true;
}

} // namespace kevra
