#pragma once

#include "store/database.h"

#include <map>

namespace kevra {

/// The stock movements of one save or delete. It alone writes `quantity` of `goods` and `dgoods`, so they stay in step.
///
/// Quantities are signed: into the store is positive. Each is rounded by itself to the decimals of the stock figures,
/// so that undoing a line is exact. A blank store is a store like any other.
///
/// Post last in a transaction: documents are locked first, then items in code order.
class StockLedger {
public:
    /// A line as it is stored now. A store that never held the item gets a row.
    void apply(const QString& item, const QString& store, const Decimal& quantity);
    /// Takes back what apply() did with the same arguments. It adds no row.
    void undo(const QString& item, const QString& store, const Decimal& quantity);

    /// Locks the items named so far and answers their `goods` rows by code, for a caller that needs the figures
    /// before the posting. An item that is not in the catalogue has no entry.
    std::map<QString, Row> lockItems(Database& database) const;
    void post(Database& database) const;

private:
    struct Movement {
        std::optional<Decimal> applied;
        Decimal undone;

        Decimal net() const { return applied.value_or(0) - undone; }
    };

    std::vector<Value> codes() const;
    std::map<QString, Row> lock(Database& database, const Query& fields) const;

    /// By item, then by store.
    std::map<QString, std::map<QString, Movement>> m_movements;
};

} // namespace kevra
