#pragma once

#include "report/engine/row_table.h"
#include "store/database.h"

#include <span>

namespace kevra {

/// A total whose amounts are worked out, and rounded, row by row before they are added.
struct Totalling {
    std::vector<Expr> keys;
    /// Each total holds the least of these that its lines hold.
    std::vector<Expr> least = {};
    /// Added up as they stand.
    std::vector<Expr> sums;
    Field<Decimal> amount;
    /// What `amountOf` is handed, in this order.
    std::vector<Expr> factors;
    /// Called for each of many lines, so it is handed bare values rather than a row.
    std::function<Decimal(std::span<const Decimal> factors)> amountOf;
    /// Whether the server first gathers the lines that agree in their keys and factors, each gathering counted once
    /// for each of its lines: worth its sorting where many lines repeat their factors and each reads cheaply.
    bool gatheredByServer = false;
    /// `amountOf` as the server works it out. On an engine that computes exactly, the server then adds up every
    /// figure by key and only the totals travel.
    Expr amountByServer = {};
};

/// One row for each key, in key order: the keys, the least values, the sums and the amount, in those places.
RowTable totalled(Database& database, const Query& selection, const Totalling& totalling);

} // namespace kevra
