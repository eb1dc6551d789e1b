#pragma once

#include "store/lines.h"

namespace kevra {

enum class Interval { Week = 1, Month, Quarter, Year };

/// How a total is to be divided.
struct InstalmentTerms {
    Decimal total;
    /// As typed; it must be a whole number from 1 to 999.
    Decimal parts;
    QDate start;
    Interval interval = Interval::Month;
};

void checkTerms(const InstalmentTerms& terms);
/// Refuses when a receipt has paid one of these instalments, since removing it would lose the payment.
void checkUnpaid(Database& database, const Row& contract, const Rows& instalments);

/// Replaces the plan by whole-number shares, the last taking the remainder, with new keys from the contract.
void dividePlan(Database& database, Row& contract, Lines& plan, const InstalmentTerms& terms);

} // namespace kevra
