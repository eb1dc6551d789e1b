#pragma once

#include "schema/indexes.h"
#include "shell/context.h"
#include "store/lines.h"

namespace kevra {

// Filling the lines of a receipt. Nothing here is stored.

/// What an instalment still lacks, as stored.
Expr instalmentBalance();
/// What the customer's contracts still owe, each rounded to the amount decimals. An overpaid one lowers it. The
/// currencies are added as they stand, unconverted.
Decimal getunpay(Context& context, const QString& customer);
/// 0 when there is no such contract.
Decimal balanceOf(Database& database, const QString& contract);

/// The contracts of a period with a balance, in order of entry. Each code filled in on the receipt narrows them.
Query unpaidContracts(const Row& receipt, QDate first, QDate last);
/// Replaces the instalment lines by the open instalments of the contracts on the contract lines, nothing paid yet.
void bringInInstalments(Database& database, const Lines& contracts, Lines& instalments);

/// Spreads the receipt's discount and then its money over the contract lines in their order; each gets at most what
/// its contract owes apart from this receipt. Recomputes the total, and drops the lines that name no contract.
void writeOffAutomatically(Database& database, Row& receipt, Lines& contracts);
/// Fills `tdis` and `tpay` from the first line on, until the total, which includes the discount, runs out.
void spreadOver(Lines& lines, Decimal discountLeft, Decimal totalLeft,
                const std::function<Decimal(const QString&)>& owedOn);

/// An amount below 0 that pays or discounts would take back, out of sight of the total, what was handed over or raise
/// what is left owing: refused, under the name the clerk typed it by.
void refuseBelowZero(const Decimal& amount, const QString& named);

/// The sum of a column, each line rounded first.
Decimal roundedTotal(const Lines& lines, const Field<Decimal>& column, int decimals);

} // namespace kevra
