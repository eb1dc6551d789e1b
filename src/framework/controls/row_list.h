#pragma once

#include "framework/controls/entry.h"
#include "framework/controls/row_source.h"

#include <QColor>
#include <QTableView>

namespace kevra {

/// Rows under the captions of their columns, read-only.
class RowList : public QTableView {
public:
    RowList(Screen& screen, std::vector<Entry> columns, int visibleRows = 14);

    const std::vector<Entry>& columns() const { return m_columns; }
    void setCaption(int column, const QString& caption);

    // Each goes to the first row.
    void setRows(Rows rows);
    void setRows(const Query& query);
    void setSource(std::unique_ptr<RowSource> source);
    /// The rows have changed behind the list's back.
    void reread();

    int rowCount() const;
    /// -1 when no row is current.
    int currentRow() const { return currentIndex().row(); }
    const Row* current() const;
    void setCurrent(int row, int column);
    /// To the first or the last row of all, fetching it where the rows at hand do not reach it.
    void goToFirst();
    void goToLast();
    /// Tints the column that the rows are sorted by.
    void markColumn(int column);

    /// Enter or a double click on a row.
    std::function<void(const Row&)> activated;
    /// The columns whose cells activate the row by a double click, and by Enter; empty, every cell does.
    struct ActiveCells {
        std::vector<int> byDoubleClick, byEnter;
    } activeCells;
    /// The back colour of a whole row; an invalid colour leaves it as it is.
    std::function<QColor(const Row&)> tint;

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

    Screen& m_screen;

private:
    class Model;

    void activate();
    void moveByKey(QKeyEvent* event);
    /// Brings the rows before the first at hand, keeping what is shown in its place.
    void fetchEarlier();
    static bool isActive(const std::vector<int>& columns, int column);
    void fitColumns();

    std::vector<Entry> m_columns;
    std::vector<int> m_widths;
    int m_visibleRows;
    int m_fittedWidth = -1;
    /// While the list goes to its end, when the scroll bar's passing through the top asks for no earlier rows.
    bool m_jumping = false;
    Model* m_model;
};

} // namespace kevra
