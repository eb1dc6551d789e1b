#pragma once

#include "frontdesk/rules/cashier_sale.h"

// The one save of a sale: contract, receipt, deposit and, for a buy-out or a direct dispatch, the issue with its stock,
// through the postings that the back office uses, in one transaction.

namespace kevra {

/// The numbers of one sale, each taken in a transaction of its own before the save; a failed save leaves them taken.
struct SaleNumbers {
    QString contract;
    QString receipt; ///< blank: no receipt
    QString deposit; ///< blank: no deposit
    QString issue;   ///< blank: nothing issued
};

/// Refuses, before the payment, a till whose contract numbers are typed: every sale would get the same blank number.
void checkContractNumbering(const Settings& settings);
/// Refuses a till whose store is not on file: a buy-out or a dispatch would take stock from nowhere.
void checkTillStore(Database& database, const QString& store);
/// Takes the next contract number, past any stored one of the same form.
QString drawContractNumber(Context& context, QDate date);
/// Whether the save issues the goods at once.
bool issuesAtOnce(const Settings& settings, const Sale& sale);
/// Takes the receipt, deposit and issue numbers that the settings and the sale call for.
SaleNumbers takeDocumentNumbers(Context& context, const Sale& sale, const QString& contract);

/// What the sale settles: the total less what is left on account and the allowance.
Decimal settledAmount(const Row& header);

/// Stores the sale under its numbers, all or nothing, and answers the contract as stored. Refuses an allowance
/// beyond the amount due.
Row storeSale(Context& context, const Sale& sale, const SaleNumbers& numbers);

} // namespace kevra
