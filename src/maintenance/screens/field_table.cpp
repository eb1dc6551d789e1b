/*
 * Sets out rows of cells in a grid under a line of headings. The work is put off until the layout
 * is built, when the screen needed to make the widgets is known.
 */
#include "maintenance/screens/field_table.h"

#include <QGridLayout>

namespace kevra {

Item fieldTable(const QStringList& headings, const std::vector<Items>& rows)
{
    // Captures by value, because this runs after fieldTable() has returned and the caller's rows,
    // often local variables, are gone by then.
    return Item([=](Screen& screen) {
        auto* table = new QWidget;
        auto* grid = new QGridLayout(table);
        grid->setContentsMargins({});
        grid->setHorizontalSpacing(24);
        grid->setVerticalSpacing(4);
        for (int column = 0; column < headings.size(); ++column)
            grid->addWidget(note(headings[column]).build(screen), 0, column);
        // Row 0 holds the headings, so the cells begin at row 1.
        for (int row = 1; const Items& cells : rows) {
            for (int column = 0; const Item& cell : cells)
                grid->addWidget(cell.build(screen), row, column++);
            ++row;
        }
        // The empty column behind the last heading takes up the spare width, which keeps the cells
        // together on the left. With three headings in columns 0 to 2, that is column 3. A row
        // should not have more cells than there are headings.
        grid->setColumnStretch(int(headings.size()), 1);
        return table;
    });
}

} // namespace kevra
