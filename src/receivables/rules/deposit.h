#pragma once

#include "store/database.h"

namespace kevra {

/// Whether a deposit's save also enters its cheque into the cheque register.
enum class DepositCheque { Leave, Register };

/// Refuses a deposit for a contract that another deposit names.
void checkDeposit(Database& database, const Row& deposit);
/// Stores a `guart` row and stamps its number and total into its contract. Answers it as stored.
Row saveDeposit(Database& database, const Row& deposit, DepositCheque cheque = DepositCheque::Leave);
/// Frees the contract; the cheque stays in the register. Refuses a deposit that has been refunded.
void deleteDeposit(Database& database, const Row& deposit);

/// A new deposit with the customer, currency, staff member and department of a contract, and no money yet.
Row depositFor(const Row& contract, QDate date);
/// checkDeposit() and saveDeposit() as the contract screen words them.
void checkContractDeposit(Database& database, const Row& deposit);
Row saveContractDeposit(Database& database, const Row& deposit);

} // namespace kevra
