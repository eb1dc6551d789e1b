#pragma once

#include "schema/tables.h"
#include "shell/context.h"

// Dispatch and return at the front desk: a list of a customer's open lines, of which the ticked ones become one new
// issue or return, written by the same rules as the rental pad's.

namespace kevra {

enum class DeskMovement { Dispatch, Return };

// The fields of the list besides those of the lines it shows.
inline constexpr auto ticked = intField("selmk", 1);
/// What is dispatched now: at first what is still to be issued of the contract line.
inline constexpr auto dispatchedNow = numberField("btradeqty", 13, 4);
/// What is returned now: at first what is still out of the issue line.
inline constexpr auto returnedNow = numberField("rtradeqty", 13, 4);

struct MovementCriteria {
    QString customer;
    /// Blank for every item.
    QString item;
    /// By the contract's order date, or by the issue line's expected return date; an empty start sets no bound.
    QDate from;
    QDate to;
};

/// Dispatch: the customer's contract lines still to be issued, by contract number. Return: the customer's issue
/// lines still out, by issue number, buy-outs left out. Nothing is ticked, and the whole open quantity is offered.
Rows openMovementLines(Database& database, DeskMovement movement, const MovementCriteria& criteria);

/// The quantity a row of the list moves.
const Field<Decimal>& movedQuantity(DeskMovement movement);

/// Stores the ticked rows, in their order, as one new issue or return of the customer, with the staff (and for an
/// issue the address) of the sale; answers its number. The number is taken first, and stays taken when the save
/// fails. Refuses when nothing is ticked or when these documents are numbered by hand.
QString storeMovement(Context& context, DeskMovement movement, const Rows& rows, const QString& customer,
                      const Row& sale);

} // namespace kevra
