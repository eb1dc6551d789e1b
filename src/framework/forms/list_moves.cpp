/*
 * Builds six navigation commands for a list. The first and last ones call the list directly,
 * single steps pass a bounds check, and page steps are replayed as key presses.
 */
#include "framework/forms/list_moves.h"

#include "framework/controls/row_list.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace kevra {

namespace {

void goTo(RowList& list, int row)
{
    // A step off either end does nothing: with 10 rows, row 10 is refused. Without a current index
    // the column is -1, so 0 is used.
    if (row >= 0 && row < list.rowCount())
        list.setCurrent(row, std::max(0, list.currentIndex().column()));
}

/// As the key would, so that the list pages by what it shows.
void turnPage(RowList& list, Qt::Key key)
{
    list.setFocus();
    QKeyEvent press(QEvent::KeyPress, key, {});
    QCoreApplication::sendEvent(&list, &press);
}

} // namespace

std::vector<Command> listMoves(std::function<RowList*()> list)
{
    // The inner closure copies both callables, as it outlives this call; while the getter yields
    // null, the command does nothing.
    const auto move = [list](std::function<void(RowList&)> step) {
        return [list, step] {
            if (RowList* shown = list())
                step(*shown);
        };
    };
    // clang-format off
    return {scmdbtn("最前", move([](RowList& rows) { rows.goToFirst(); })).icon("go-top"),
            scmdbtn("上頁", move([](RowList& rows) { turnPage(rows, Qt::Key_PageUp); })).icon("go-up-skip"),
            scmdbtn("上筆", move([](RowList& rows) { goTo(rows, rows.currentRow() - 1); })).icon("go-up"),
            scmdbtn("下筆", move([](RowList& rows) { goTo(rows, rows.currentRow() + 1); })).icon("go-down"),
            scmdbtn("下頁", move([](RowList& rows) { turnPage(rows, Qt::Key_PageDown); })).icon("go-down-skip"),
            scmdbtn("最後", move([](RowList& rows) { rows.goToLast(); })).icon("go-bottom")};
    // clang-format on
}

} // namespace kevra
