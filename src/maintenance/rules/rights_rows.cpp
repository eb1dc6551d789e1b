/*
 * Builds the list of menu functions as `useritem` rows and carries a user's ticks over to it.
 * updatedRights() compares stored rows with a fresh menuitem() list, followAccessTick() keeps a
 * row consistent while it is edited, and sealedRights() prepares the rows for saving.
 */
#include "maintenance/rules/rights_rows.h"

#include "base/text.h"
#include "shell/menu_table.h"

#include <set>

namespace kevra {

namespace {

void tickAll(Row& row, bool ticked)
{
    for (const Field<bool>& tick : RightTicks)
        row.set(tick, ticked);
}

/// The first row whose fields of those names equal the function's.
const Row* rowLike(const Rows& rows, const Row& function, const std::vector<Column>& fields)
{
    // A linear search, so where several rows match, the earliest wins.
    const auto found = std::ranges::find_if(rows, [&](const Row& row) {
        return std::ranges::all_of(fields,
                                   [&](const Column& field) { return row.value(field) == function.value(field); });
    });
    return found == rows.end() ? nullptr : &*found;
}

} // namespace

Rows menuitem()
{
    Rows functions;
    std::set<Cell> listed;
    for (const MenuBar* bar : allMenuBars()) {
        // Bars without a cell are no functions, and a cell that comes up again keeps its first
        // bar.
        if (!bar->cell || !listed.insert(*bar->cell).second)
            continue;
        const Cell cell = *bar->cell;
        functions.push_back(Row(useritem::table, {{useritem::funno, cell.code()},
                                                  {useritem::funname, withoutBlanks(bar->prompt)},
                                                  {useritem::rem, withoutBlanks(menuPads()[cell.pad - 1].prompt)},
                                                  {useritem::menucol, cell.pad},
                                                  {useritem::menurow, cell.row}}));
        tickAll(functions.back(), true);
    }
    return functions;
}

std::optional<Rows> updatedRights(const Rows& stored)
{
    Rows functions = menuitem();
    const auto sameFunction = [&](const Row& function) {
        return rowLike(stored, function, {useritem::funno, useritem::funname});
    };
    // Only missing or renamed functions matter here; stored rows that the menu no longer has do
    // not by themselves cause an update.
    if (std::ranges::all_of(functions, sameFunction))
        return {};
    for (Row& function : functions) {
        // By number too where it can be, since two bars may have one name.
        const Row* old = sameFunction(function);
        // A function that moved to another number still finds its ticks by name. One without any
        // match keeps every right ticked, as menuitem() made it.
        if (old || (old = rowLike(stored, function, {useritem::funname})))
            function.copy(*old, {RightTicks.begin(), RightTicks.end()});
    }
    return functions;
}

void followAccessTick(Row& row)
{
    const auto ticked = std::ranges::count_if(RightTicks, [&](const Field<bool>& tick) { return row[tick]; });
    // A count of 1 with the access tick set means that it is the only one, so the row was clear
    // before the click. With more ticks set, the operator's choice stays.
    if (!row[useritem::ok0] || ticked == 1)
        tickAll(row, row[useritem::ok0]);
}

Rows sealedRights(Rows rows, const Row& user)
{
    for (Row& row : rows) {
        QString digits;
        // One digit for each tick, `ok0` leftmost: with only `ok0` and `ok2` ticked the string is
        // 1010000000.
        for (const Field<bool>& tick : RightTicks)
            digits += row[tick] ? u'1' : u'0';
        row.set(useritem::usright, digits).copy(user, {useritem::logno, useritem::logid});
    }
    return rows;
}

} // namespace kevra
