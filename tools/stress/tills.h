#pragma once

#include "shell/context.h"
#include "support/engines.h"

namespace kevra {

/// The values of KEVRA_STRESS_FAULT that the tills know: each does harm that the check must report.
const QStringList& tillFaults();

/// One till of tillRun(): so many operations of the front desk, sales with their standard-format invoice, holds,
/// recalls, voids, and dispatches and returns of the lines of its own contracts, of which it keeps what went out and
/// came back, and of the shared customer's lines, which every till reaches for. A failure is a line on the error
/// output.
void tillWork(Context& context, int till, int operations);

/// One back-office clerk of tillRun(): count sheets, and receipts with their vouchers and cheques, over the items,
/// customers and contracts the tills use.
void officeWork(Context& context, int clerk, int operations);

/// Eight tills and two back-office clerks, in processes of their own, share one invoice roll for so many operations
/// each, every till going its own way from the seed; so many times one of them is killed in mid-run and started again.
/// Answers how many things are wrong: a number given twice, a sale stored in part or dated otherwise than stamped, a
/// line due back otherwise than its rental ends, a count sheet dated otherwise than its clerk meant, a receipt, its
/// voucher or its cheque otherwise than its clerk meant, a line moved beyond what it had to move, a refusal that no
/// till meant, fewer sales stored than the floor, books that do not balance. With harm planted, nothing when none was
/// done, which is no verdict.
std::optional<int> tillRun(Engine engine, int operations, int kills, int seed);

} // namespace kevra
