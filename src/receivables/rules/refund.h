#pragma once

#include "schema/tables.h"
#include "stock/rules/posting.h"

namespace kevra {

/// Whether another refund names the same deposit.
bool depositIsRefunded(Database& database, const Row& refund);
/// Whether the refund is new and a stored one names the same contract.
bool contractIsRefunded(Database& database, const Row& refund);
/// Refuses in either case.
void checkRefund(Database& database, const Row& refund);

/// Fills in the contract, customer and amount of the deposit that the refund names; blanks when there is none.
/// When it has been refunded already, blanks them and the deposit number, and refuses.
void loadDeposit(Database& database, Row& refund);
/// The deposits without a refund: of one customer, or of all when the code is blank.
Query unrefundedDeposits(const QString& customer);

/// A refund of a deposit as it is entered (`bguart`).
struct Refund {
    Row header{bguart::table};
};

/// Stores the refund and marks its deposit as refunded. Answers it as stored.
Row saveDocument(Posting& posting, const Refund& refund);
void deleteDocument(Posting& posting, const Refund& refund);

} // namespace kevra
