#pragma once

#include "store/expr.h"

#include <functional>
#include <optional>

namespace kevra {

/// A selection, built up as a value:
///
///     from(rent::table).join(rentitem::table, rentitem::tradeno == rent::tradeno)
///         .selectAll(rent::table).select({rentitem::goodno}).where(rent::ctmno == code).orderBy({rent::datadate})
///
/// Without select() it takes every field of its table. Rows that tie come in stored order, so both engines agree.
class Query {
public:
    explicit Query(const Table& table) : m_table(&table) {}

    [[nodiscard]] Query select(const std::vector<Expr>& values) const;
    [[nodiscard]] Query selectAll(const Table& table) const;
    /// In place of what was selected so far.
    [[nodiscard]] Query selectOnly(const std::vector<Expr>& values) const;
    [[nodiscard]] Query join(const Table& table, const Expr& on) const;
    /// Fields of a missing row read as empty.
    [[nodiscard]] Query leftJoin(const Table& table, const Expr& on) const;
    /// Adds to the conditions so far.
    [[nodiscard]] Query where(const Expr& condition) const;
    [[nodiscard]] Query groupBy(const std::vector<Expr>& keys) const;
    [[nodiscard]] Query having(const Expr& condition) const;
    /// Adds to the order so far. Texts go in binary order; sortBy() knows the order of Chinese names.
    [[nodiscard]] Query orderBy(const std::vector<Expr>& keys) const;
    [[nodiscard]] Query orderByDescending(const std::vector<Expr>& keys) const;
    /// The same rows last to first, ties and all.
    [[nodiscard]] Query reversed() const;
    [[nodiscard]] Query limit(int rows, int skipped = 0) const;
    /// In whatever order the engine finds quickest, for a caller that sorts the rows itself.
    [[nodiscard]] Query unordered() const;
    /// Inside a transaction: keeps the rows of the first table from other workstations until it ends.
    [[nodiscard]] Query locked() const;

    /// The single selected value, for use inside another query.
    Expr scalar() const;
    Expr exists() const;
    /// Whether the value is one of those that the first selected value takes: `rentitem::tradeno` of the contracts
    /// that a query finds. SQLite reads a table by the index of its grouping otherwise, a row at a time.
    Expr holds(const Expr& value) const;

    const Table& table() const { return *m_table; }
    std::vector<Expr> values() const;
    /// Its rows are groups, so they carry no row id.
    bool isGrouped() const;
    /// Whether it has a groupBy(), as a total over many rows has.
    bool hasGroupKeys() const { return !m_groups.empty(); }
    bool isLocked() const { return m_locked; }
    bool hasLimit() const { return m_limit >= 0; }
    /// The keys of the order when they are plain ascending fields of a single table, so that a list can go on by key.
    std::optional<std::vector<Column>> plainOrder() const;
    /// The values, then the row id unless it is grouped.
    Expr statement() const;
    /// The values alone, for a reader that has no use for the row id.
    Expr valuesStatement() const;

private:
    struct Join {
        const Table* table;
        Expr on;
        bool keepsUnmatched;
    };
    struct Order {
        Expr key;
        bool descending;
    };

    Expr statement(const std::vector<Expr>& values, bool ordered) const;
    Expr order() const;
    Query changed(const std::function<void(Query&)>& change) const;

    const Table* m_table;
    std::vector<Expr> m_values;
    std::vector<Join> m_joins;
    Expr m_condition;
    std::vector<Expr> m_groups;
    Expr m_having;
    std::vector<Order> m_order;
    int m_limit = -1;
    int m_skipped = 0;
    bool m_locked = false;
    bool m_ordered = true;
    bool m_reversed = false;
};

inline Query from(const Table& table)
{
    return Query(table);
}

} // namespace kevra
