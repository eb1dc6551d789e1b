#pragma once

#include "schema/tables.h"
#include "stock/rules/posting.h"

namespace kevra {

/// Whether a deposit's save also enters its cheque into the cheque register.
enum class DepositCheque { Leave, Register };

/// A deposit as it is entered (`guart`).
struct Deposit {
    Row header{guart::table};
    DepositCheque cheque = DepositCheque::Leave;
};

/// Refuses a deposit for a contract that another deposit names.
void checkDeposit(Database& database, const Row& deposit);
/// Stores the deposit and stamps its number and total into its contract. Answers it as stored. Refuses an amount
/// below 0.
Row saveDocument(Posting& posting, const Deposit& deposit);
/// Frees the contract; the cheque stays in the register. Refuses a deposit that has been refunded.
void deleteDocument(Posting& posting, const Deposit& deposit);

/// A new deposit with the customer, currency, staff member and department of a contract, and no money yet.
Row depositFor(const Row& contract, QDate date);
/// checkDeposit() and saveDocument() as the contract screen words them; the first also refuses an amount below 0.
void checkContractDeposit(Database& database, const Row& deposit);
Row saveContractDeposit(Posting& posting, const Deposit& deposit);

} // namespace kevra
