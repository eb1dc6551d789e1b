#pragma once

#include "store/database.h"

namespace kevra {

/// A total whose amounts are worked out, and rounded, row by row before they are added.
struct Totalling {
    std::vector<Expr> keys;
    /// Added up as they stand.
    std::vector<Expr> sums;
    Field<Decimal> amount;
    /// The fields that `amountOf` reads.
    std::vector<Expr> factors;
    std::function<Decimal(const Row&)> amountOf;
};

/// One row for each key, in key order: the keys, the sums and the amount.
Rows totalled(Database& database, const Query& selection, const Totalling& totalling);

} // namespace kevra
