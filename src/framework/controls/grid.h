#pragma once

#include "framework/controls/control.h"
#include "framework/controls/row_list.h"
#include "store/lines.h"

namespace kevra {

class Input;

/// A line grid as a screen states it. Lines with a `line_no` or `no` field are numbered by the grid.
struct GridSpec {
    /// Each new line takes its permanent key from the record's counter.
    GridSpec& keyedBy(const LineKeys& keys);
    GridSpec& visibleRows(int count);
    /// Which of the three row buttons it has.
    GridSpec& buttons(bool insert, bool remove, bool copy);
    /// The user edits the lines but adds and removes none.
    GridSpec& fixedLines();
    /// Fields that a copied line starts without.
    GridSpec& notCopied(std::vector<Column> fields);
    /// Gives a new or inserted line its defaults.
    GridSpec& onNewLine(Hook hook);
    /// May throw Refusal.
    GridSpec& beforeRemove(Hook hook);
    /// After an insert, remove or copy; it is given the record.
    GridSpec& onLinesChanged(Hook hook);
    /// Another line has become current, in any mode.
    GridSpec& onCurrentLine(Hook hook);
    /// A double click or Enter on a line while it cannot be edited.
    GridSpec& onActivate(Hook hook);

    Rows* rows;
    const Table* table;
    std::vector<Entry> columns;

    struct Options {
        std::optional<LineKeys> keys;
        int visibleRows = 8;
        bool inserts = true;
        bool removes = true;
        bool copies = true;
        bool appends = true;
        std::vector<Column> notCopied;
        Hook newLine;
        Hook beforeRemove;
        Hook linesChanged;
        Hook currentLine;
        Hook activated;
    } options;
};

/// The lines stay the screen's own: change them freely in any hook, and the grid follows. A hook of a line that adds
/// or removes lines takes the lines and the line's index (see `Callback`), not the line itself.
GridSpec xbrowse(Lines& lines, std::vector<Entry> columns);
/// Over rows of no table, such as a list to tick; its lines are fixed.
GridSpec xbrowse(Rows& rows, std::vector<Entry> columns);

/// While the screen is editing, the current cell is a real Input, so cells and fields behave alike.
class Grid : public QWidget, public FocusStop {
public:
    Grid(Screen& screen, GridSpec spec);

    RowList& list() const;
    int currentIndex() const { return list().currentRow(); }
    /// Null when there are no lines.
    Row* current() const;
    /// Makes a line current without taking the focus.
    void setCurrent(int line);
    /// Leaves the cell being typed in, with its checks, and puts the focus into another.
    bool moveTo(int line, const Column& column);

    void insertLine();
    void removeLine();
    void copyLine();

    void refresh() override;
    bool acceptsFocus() const override { return true; }
    void enter() override;

private:
    class CellList;

    Rows& rows() const { return *m_spec.rows; }
    int lineCount() const { return int(rows().size()); }
    int columnCount() const { return int(list().columns().size()); }
    bool isEditable(int line, int column) const;
    bool isEditing() const;
    int nextEditable(int line, int column, int step) const;

    bool moveTo(int line, int column);
    void clicked(const QModelIndex& cell);
    bool handleKey(QKeyEvent* event);
    void step(int direction, bool appends);
    void moveDown(int column);
    void addLine(int at, Row line);
    void afterEdit(int line, bool renumbers);
    Input* inputFor(int column);
    void placeInput();

    Screen& m_screen;
    GridSpec m_spec;
    const Column* m_number = nullptr;
    CellList* m_cells;
    std::vector<Input*> m_inputs;
    Input* m_input = nullptr;
};

} // namespace kevra
