/*
 * Edits lines in a table view by laying one Input over the current cell. Moves go through
 * moveTo(), which first asks the screen to leave the active input and stops if that is refused,
 * then hides the old editor, changes the cell and opens an editor where the new cell takes input.
 * Inserting, removing and copying a line change the rows and end in afterEdit(), which renumbers,
 * reports the change and moves. The view borrows the same rows, so it must reread them after a
 * change. `m_input` is the open editor or null, and `m_inputs` keeps one for each column to be
 * used again on other lines.
 */
#include "framework/controls/grid.h"

#include "framework/controls/button.h"
#include "framework/controls/input.h"
#include "framework/forms/screen.h"

#include <QtWidgets>

namespace kevra {

GridSpec& GridSpec::keyedBy(const LineKeys& keys)
{
    options.keys = keys;
    return *this;
}

GridSpec& GridSpec::visibleRows(int count)
{
    options.visibleRows = count;
    return *this;
}

GridSpec& GridSpec::buttons(bool insert, bool remove, bool copy)
{
    options.inserts = insert;
    options.removes = remove;
    options.copies = copy;
    return *this;
}

GridSpec& GridSpec::fixedLines()
{
    // Stops Enter and Down from adding a line below the last; the call to buttons() takes away the
    // three buttons together with their shortcuts.
    options.appends = false;
    return buttons(false, false, false);
}

GridSpec& GridSpec::notCopied(std::vector<Column> fields)
{
    options.notCopied = std::move(fields);
    return *this;
}

GridSpec& GridSpec::onNewLine(Hook hook)
{
    options.newLine = std::move(hook);
    return *this;
}

GridSpec& GridSpec::beforeRemove(Hook hook)
{
    options.beforeRemove = std::move(hook);
    return *this;
}

GridSpec& GridSpec::onLinesChanged(Hook hook)
{
    options.linesChanged = std::move(hook);
    return *this;
}

GridSpec& GridSpec::onCurrentLine(Hook hook)
{
    options.currentLine = std::move(hook);
    return *this;
}

GridSpec& GridSpec::onActivate(Hook hook)
{
    options.activated = std::move(hook);
    return *this;
}

GridSpec xbrowse(Lines& lines, std::vector<Entry> columns)
{
    // The grid works on the caller's rows and table through these pointers, so both must outlive
    // it.
    return {&lines.rows, &lines.table(), std::move(columns)};
}

GridSpec xbrowse(Rows& rows, std::vector<Entry> columns)
{
    // Bare rows have no table, and a blank line is built from the table, so whatever makes new
    // lines must stay off here.
    return GridSpec{&rows, nullptr, std::move(columns)}.fixedLines();
}

namespace {

/// Home and End without Ctrl: while the grid is editing they keep to the line, to its first or last cell, where a list
/// goes to its first or last row.
bool isAlongTheLine(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Home || event.key() == Qt::Key_End) && !(event.modifiers() & Qt::ControlModifier);
}

} // namespace

/// Hands every move to the grid while it is editing, since a move may be refused.
class Grid::CellList : public RowList {
public:
    explicit CellList(Grid& grid)
        : RowList(grid.m_screen, grid.m_spec.columns, grid.m_spec.options.visibleRows), m_grid(grid)
    {
        setSource(std::make_unique<BorrowedRows>(grid.rows()));
        // A click must not take the focus by itself; moveTo() sets it once the active input has
        // agreed to be left.
        setFocusPolicy(Qt::TabFocus);
    }

private:
    void keyPressEvent(QKeyEvent* event) override
    {
        // A key that the cell's editor had no use for must not move the line away from under it.
        if (m_grid.m_input && !hasFocus())
            event->ignore();
        else if (m_grid.isEditing() && isAlongTheLine(*event))
            QTableView::keyPressEvent(event);
        else if (!m_grid.isEditing() || !m_grid.handleKey(event))
            RowList::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const QModelIndex cell = indexAt(event->pos());
        // A press of another button only moves, so that the menu which follows finds its cell
        // current. Beside the cells only the left button does anything.
        if (event->button() == Qt::LeftButton)
            m_grid.clicked(cell);
        else if (cell.isValid())
            m_grid.moveTo(cell.row(), cell.column());
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        const QModelIndex cell = currentIndex();
        // A menu asked for by keyboard belongs to the current cell. One asked for by mouse must
        // lie over it, which it does not if the move there was refused.
        const bool isOnIt = event->reason() != QContextMenuEvent::Mouse || indexAt(event->pos()) == cell;
        // The click that opened the editor has not reached it.
        if (isOnIt && m_grid.m_input && m_grid.m_input->entry().options.rightClick)
            return void(QCoreApplication::sendEvent(m_grid.m_input->editor(), event));
        if (!cell.isValid() || !isOnIt || !columns()[cell.column()].options.rightClicksInAnyMode)
            return RowList::contextMenuEvent(event);
        m_screen.perform([&] { columns()[cell.column()].options.rightClick(m_screen, m_grid.rows(), cell.row()); });
    }
    // The press is kept from the base class, and so are drag and release: a drag would otherwise
    // change the current cell without passing through moveTo().
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    // Qt calls this to lay out a view's own editors. The grid's Input is not one of them and has
    // to be placed by hand.
    void updateEditorGeometries() override { m_grid.placeInput(); }
    void currentChanged(const QModelIndex& now, const QModelIndex& before) override
    {
        RowList::currentChanged(now, before);
        const Hook& hook = m_grid.m_spec.options.currentLine;
        // Runs only when the line changes, not on a move along it. The last test keeps the hook
        // from an index beyond the rows.
        if (hook && now.row() != before.row() && now.isValid() && now.row() < m_grid.lineCount())
            m_screen.perform([&] { hook(m_screen, m_grid.rows(), now.row()); });
    }

    Grid& m_grid;
};

Grid::Grid(Screen& screen, GridSpec spec) : m_screen(screen), m_spec(std::move(spec))
{
    const GridSpec::Options& options = m_spec.options;
    // Lines are numbered in `line_no` or, failing that, in `no`; where the table has neither,
    // numbering is skipped.
    if (m_spec.table)
        m_number = m_spec.table->column(m_spec.table->column("line_no") ? "line_no" : "no");
    // The list's constructor reads the grid's screen, spec and rows, so these must be set before
    // it.
    m_cells = new CellList(*this);
    m_inputs.resize(columnCount());
    if (options.activated)
        m_cells->activated = [this](const Row&) { m_spec.options.activated(m_screen, rows(), currentIndex()); };

    auto* side = new QVBoxLayout;
    side->setSpacing(0);
    const auto addButton = [&](bool wanted, Command command) {
        if (!wanted)
            return;
        auto* button = new Button(screen, command.whileEditing(), Button::Look::Bar);
        // The focus stays in the cell's editor while the button is clicked.
        button->setFocusPolicy(Qt::NoFocus);
        side->addWidget(button);
    };
    addButton(options.inserts, scmdbtn({}, [this] { insertLine(); })
                                   .icon("edit-table-insert-row-below")
                                   .tip("插入一行")
                                   .english({}, "Insert a row"));
    addButton(options.removes, scmdbtn({}, [this] { removeLine(); })
                                   .icon("edit-table-delete-row")
                                   .tip("刪除一行")
                                   .english({}, "Delete a row")
                                   .skipsChecks());
    addButton(options.copies,
              scmdbtn({}, [this] { copyLine(); }).icon("edit-copy").tip("覆製一行").english({}, "Copy a row"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    // Counted before addStretch(), which adds an item of its own and would leave a gap even
    // without buttons.
    layout->setSpacing(side->count() ? 2 : 0);
    layout->addWidget(m_cells);
    side->addStretch();
    layout->addLayout(side);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    screen.enlist(this);
}

RowList& Grid::list() const
{
    return *m_cells;
}

// Null when there is no current line. The pointer does not survive an insertion or removal, so ask
// again after one.
Row* Grid::current() const
{
    return currentIndex() < 0 || currentIndex() >= lineCount() ? nullptr : &rows()[currentIndex()];
}

void Grid::setCurrent(int line)
{
    m_cells->reread();
    // A line beyond the end becomes the last one, and a missing column the first. Unlike moveTo(),
    // this neither leaves an input nor opens one.
    m_cells->setCurrent(std::min(line, lineCount() - 1), std::max(m_cells->currentIndex().column(), 0));
}

void Grid::refresh()
{
    m_cells->reread();
    if (currentIndex() < 0)
        setCurrent(0);
    if (!m_input)
        return;
    // The focus may sit in a child of the editor, so being the active input is not the only sign
    // of use.
    const bool inUse = m_screen.activeInput() == m_input || m_input->isAncestorOf(m_screen.focusWidget());
    if (inUse && isEditable(currentIndex(), m_cells->currentIndex().column())) {
        m_input->refresh();
        placeInput();
        return;
    }
    if (m_screen.activeInput() == m_input)
        m_screen.setActiveInput(nullptr);
    // Focus moves to the list before the editor is hidden, or Qt would hand it on to some other
    // widget.
    if (inUse)
        m_cells->setFocus();
    // `m_input` is cleared before hide(), so whatever the hiding sets off finds no open editor.
    std::exchange(m_input, nullptr)->hide();
}

bool Grid::isEditing() const
{
    return m_screen.isEditing()
           || std::ranges::any_of(list().columns(), [](const Entry& entry) { return entry.options.isAlwaysOn; });
}

bool Grid::isEditable(int line, int column) const
{
    // Callers may pass -1 or one past the end; both are simply not editable.
    if (line < 0 || line >= lineCount() || column < 0 || column >= columnCount())
        return false;
    const Entry::Options& options = list().columns()[column].options;
    return (m_screen.isEditing() || options.isAlwaysOn) && !options.isReadOnly && !list().isColumnHidden(column)
           && (!options.enabled || options.enabled(m_screen, rows(), line));
}

int Grid::nextEditable(int line, int column, int step) const
{
    // The search begins beside the given column: -1 with step 1 starts at the first cell,
    // columnCount() with step -1 at the last. The result is -1 if no cell takes input.
    for (column += step; column >= 0 && column < columnCount(); column += step) {
        if (isEditable(line, column))
            return column;
    }
    return -1;
}

void Grid::enter()
{
    // An empty grid gets its first line here, but only while the record is edited and lines may be
    // added.
    if (rows().empty() && m_screen.isEditing() && m_spec.options.appends)
        m_screen.perform([this] { addLine(0, Row(*m_spec.table)); });
    const int line = std::max(currentIndex(), 0);
    const int column = m_cells->currentIndex().column();
    moveTo(line, isEditable(line, column) ? column : std::max(nextEditable(line, -1, 1), 0));
}

bool Grid::moveTo(int line, const Column& column)
{
    const auto found =
        std::ranges::find(list().columns(), column.name, [](const Entry& entry) { return entry.column.name; });
    return moveTo(line, int(found - list().columns().begin()));
}

bool Grid::moveTo(int line, int column)
{
    // False means that the active input would not be left and nothing has moved. A move to a cell
    // without an editor still counts as done.
    if (!m_screen.leaveInput())
        return false;
    // The editor goes before the line changes under it.
    m_cells->setFocus();
    if (m_input)
        std::exchange(m_input, nullptr)->hide();
    m_cells->reread();
    // Clamped after rereading: from index 7 of 12 lines, a page of 10 asks for 17 and lands on 11.
    line = std::min(line, lineCount() - 1);
    m_cells->setCurrent(line, column);
    if (isEditable(line, column)) {
        m_input = inputFor(column);
        // The same Input last showed another line, so it reads its value before it is shown.
        m_input->refresh();
        placeInput();
        m_input->show();
        m_input->enter();
    }
    m_screen.focusSettled();
    return true;
}

void Grid::clicked(const QModelIndex& cell)
{
    if (!cell.isValid()) {
        if (m_screen.leaveInput())
            enter();
    } else if (moveTo(cell.row(), cell.column()) && current()) {
        // Line buttons work in any mode. A check box is clicked on the user's behalf, because the
        // mouse press went to the list and not to the editor that it has just opened.
        if (const Hook& pressed = list().columns()[cell.column()].options.pressed)
            m_screen.perform([&] { pressed(m_screen, rows(), currentIndex()); });
        else if (auto* box = m_input ? qobject_cast<QCheckBox*>(m_input->editor()) : nullptr)
            box->click();
    }
}

// Serves both the list and the cell editors. True means the key is used up; false leaves it to
// whoever passed it on.
bool Grid::handleKey(QKeyEvent* event)
{
    const int line = currentIndex();
    const int column = m_cells->currentIndex().column();
    // The number pad's Enter and arrows carry a modifier of their own, which must not make them
    // count as combinations.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Answers true even when the change is not allowed, so the shortcut goes no further. `checks`
    // is off for removal, which decides for itself whether the cell must be left properly.
    const auto edit = [this](bool allowed, void (Grid::*change)(), bool checks) {
        if (allowed && m_screen.isEditing() && (!checks || m_screen.leaveInput()))
            m_screen.perform([&] { (this->*change)(); });
        return true;
    };
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_I)
        return edit(m_spec.options.inserts, &Grid::insertLine, true);
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_Delete)
        return edit(m_spec.options.removes, &Grid::removeLine, false);
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_D)
        return edit(m_spec.options.copies, &Grid::copyLine, true);
    // Shift+Tab arrives as Backtab with Shift still set, so it is let through.
    if (modifiers && event->key() != Qt::Key_Backtab)
        return false;

    // A line's button is pressed from the keyboard as a click presses it.
    const bool presses =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (presses && column >= 0 && current()) {
        if (const Hook& pressed = list().columns()[column].options.pressed) {
            m_screen.perform([&] { pressed(m_screen, rows(), currentIndex()); });
            return true;
        }
    }

    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter may add a line at the end of the grid, whereas Tab leaves the grid there.
        step(1, true);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        step(event->key() == Qt::Key_Tab ? 1 : -1, false);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Inside the text the arrow belongs to the editor and moves its cursor; only at the edge
        // does it change the cell.
        if (m_input && !m_input->isAtEdge(event->key()))
            return false;
        moveTo(line, std::clamp(column + (event->key() == Qt::Key_Left ? -1 : 1), 0, columnCount() - 1));
        return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        moveTo(std::max(line - (event->key() == Qt::Key_Up ? 1 : m_spec.options.visibleRows), 0), column);
        return true;
    case Qt::Key_PageDown:
        // May point beyond the last line, since moveTo() brings it back.
        moveTo(line + m_spec.options.visibleRows, column);
        return true;
    case Qt::Key_Down:
        moveDown(column);
        return true;
    default:
        return false;
    }
}

/// To the next cell that takes input; beyond the grid's end to a new line, or out of the grid.
void Grid::step(int direction, bool appends)
{
    // If an input is active even after the leaving succeeded, it keeps the focus and no step is
    // taken.
    if (!m_screen.leaveInput() || m_screen.activeInput())
        return;
    const int line = currentIndex();
    const int next = line + direction;
    // Looks along the line first, then on the neighbouring one: Tab from the last editable cell
    // goes to the first of the next line, Shift+Tab from the first to the last of the line above.
    if (const int column = nextEditable(line, m_cells->currentIndex().column(), direction); column >= 0)
        moveTo(line, column);
    else if (next >= 0 && next < lineCount())
        moveTo(next, std::max(nextEditable(next, direction > 0 ? -1 : columnCount(), direction), 0));
    else if (appends && m_spec.options.appends && m_screen.isEditing())
        moveDown(0);
    else {
        m_cells->setFocus(); // cell editors are made late, so they stand at the end of the focus chain
        m_screen.moveFocus(direction > 0);
    }
}

void Grid::moveDown(int column)
{
    if (!m_screen.leaveInput())
        return;
    const int next = currentIndex() + 1;
    // With no lines the index is -1, so `next` is 0 and equals the count, and the first line is
    // added the same way.
    if (next == lineCount() && m_spec.options.appends && m_screen.isEditing()) {
        m_screen.perform([&] { addLine(next, Row(*m_spec.table)); });
        column = std::max(nextEditable(next, -1, 1), 0);
    }
    moveTo(next, column);
}

void Grid::addLine(int at, Row line)
{
    const GridSpec::Options& options = m_spec.options;
    // Must be read before the row is moved away. A copied line that brings values is not blank,
    // and the hook for new lines is skipped.
    const bool isBlank = !line.isChanged();
    rows().insert(rows().begin() + at, std::move(line));
    if (options.newLine && isBlank)
        options.newLine(m_screen, rows(), at);
    // Looked up after the hook, which is given all the rows and could have shifted them.
    Row& added = rows()[at];
    // One more than the whole part of the number above: after 3.5 comes 4. The first line gets 1.
    if (m_number)
        added.setValue(*m_number, at > 0 ? rows()[at - 1].value(*m_number).number().truncated() + 1 : 1);
    // Comes last and also for copies, so a copied line does not keep the key of its model.
    if (options.keys)
        added.set(options.keys->key, options.keys->next(m_screen.record()));
}

void Grid::insertLine()
{
    if (!current())
        return;
    const int at = currentIndex() + 1;
    addLine(at, Row(*m_spec.table));
    afterEdit(at, true);
}

void Grid::removeLine()
{
    // Only a cell of the line that goes is spared its checks.
    if ((m_screen.activeInput() != m_input && !m_screen.leaveInput()) || !current())
        return;
    if (m_spec.options.beforeRemove)
        m_spec.options.beforeRemove(m_screen, rows(), currentIndex());
    // Asked again because the hook is given the rows and may have removed lines itself.
    if (!current())
        return;
    // Drops the cell's input unchecked; otherwise the move in afterEdit() would try to leave a
    // cell whose line is gone.
    m_screen.setActiveInput(nullptr);
    const int line = currentIndex();
    rows().erase(rows().begin() + line);
    // Without renumbering the gap stays, and 1, 2, 3 without its second line reads 1, 3.
    afterEdit(std::max(line - 1, 0), m_screen.settings().renumbersAfterDelete());
}

void Grid::copyLine()
{
    // Without a current line the copy starts as a blank row. The copy goes to the end of the grid,
    // not below its model.
    Row copy = current() ? current()->asNew() : Row(*m_spec.table);
    for (const Column& column : m_spec.options.notCopied)
        copy.setValue(column, column.empty());
    for (const Column* column : m_spec.table->columns) {
        if (column->type == Type::Memo)
            copy.setValue(*column, {});
    }
    addLine(lineCount(), std::move(copy));
    afterEdit(lineCount() - 1, true);
}

void Grid::afterEdit(int line, bool renumbers)
{
    // Numbers are settled before the hook sees the record, and the move comes last so that the
    // editor opens on the final values.
    for (int index = 0; renumbers && m_number && index < lineCount(); ++index)
        rows()[index].setValue(*m_number, index + 1);
    if (m_spec.options.linesChanged)
        m_spec.options.linesChanged(m_screen, m_screen.record());
    moveTo(line, std::max(nextEditable(line, -1, 1), 0));
}

Input* Grid::inputFor(int column)
{
    Input*& input = m_inputs[column];
    if (!input) {
        // Asked anew each time, as one Input serves its column on all lines; -1 stands for no
        // line.
        const auto line = [this] { return current() ? currentIndex() : -1; };
        input = Input::create(m_screen, list().columns()[column],
                              Input::CellHost{rows(), line, [this](QKeyEvent* event) { return handleKey(event); }});
        // As a child of the viewport it shares the coordinates that visualRect() gives, and Qt
        // deletes it with the view.
        input->setParent(m_cells->viewport());
    }
    return input;
}

void Grid::placeInput()
{
    if (m_input)
        m_input->setGeometry(m_cells->visualRect(m_cells->currentIndex()));
}

} // namespace kevra
