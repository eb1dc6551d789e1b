/*
 * Collects stock movements per item and store in memory, then writes them in one transaction.
 * apply() and undo() only add to m_movements; nothing reaches the database until post(), which
 * locks each item, moves its store rows and then adds the summed difference to the item's own
 * total. lockItems() walks the same collection, so a caller that needs the item rows beforehand
 * locks them in the order post() will.
 */
#include "rental/rules/stock_ledger.h"

#include "schema/tables.h"

namespace kevra {

namespace {

// Rounds each quantity before it is summed, to the decimals the store's column keeps.
Decimal asStock(const Decimal& quantity)
{
    return quantity.rounded(dgoods::quantity.decimals);
}

/// Whoever holds an item also has its store rows, those still to be created included.
std::optional<Row> lockItem(Database& database, const QString& item, const Query& fields)
{
    std::optional<Row> row = database.first(fields.where(goods::goodno == item).locked());
    if (!row)
        database.lockKey(goods::goodno, item);
    return row;
}

void addTo(Database& database, const Row& row, const Column& field, const Decimal& amount)
{
    if (!amount.isZero())
        database.add(field, amount, rowId(*field.table) == row.id());
}

} // namespace

void StockLedger::apply(const QString& item, const QString& store, const Decimal& quantity)
{
    // A store that was applied to at all has a value here, even if it is zero, and postToStore()
    // creates a missing store row only then.
    std::optional<Decimal>& applied = m_movements[item][store].applied;
    applied = applied.value_or(0) + asStock(quantity);
}

void StockLedger::undo(const QString& item, const QString& store, const Decimal& quantity)
{
    m_movements[item][store].undone += asStock(quantity);
}

std::map<QString, Row> StockLedger::lockItems(Database& database) const
{
    std::map<QString, Row> items;
    for (const auto& [item, stores] : m_movements) {
        if (std::optional<Row> row = lockItem(database, item, from(goods::table)))
            items.emplace(item, std::move(*row));
    }
    return items;
}

void StockLedger::post(Database& database) const
{
    database.transaction([&] {
        const Query codeOnly = from(goods::table).select({goods::goodno});
        for (const auto& [item, stores] : m_movements) {
            const std::optional<Row> row = lockItem(database, item, codeOnly);
            Decimal net;
            for (const auto& [store, movement] : stores) {
                postToStore(database, item, store, movement);
                net += movement.net();
            }
            // An item without a goods row still gets its store rows; just the total has nowhere to
            // go.
            if (row)
                addTo(database, *row, goods::quantity, net);
        }
    });
}

void StockLedger::postToStore(Database& database, const QString& item, const QString& store, const Movement& movement)
{
    if (const auto row = database.first(from(dgoods::table).where(dgoods::stno == store && dgoods::goodno == item))) {
        addTo(database, *row, dgoods::quantity, movement.net());
    } else if (movement.applied) {
        database.save(
            Row(dgoods::table, {{dgoods::stno, store}, {dgoods::goodno, item}, {dgoods::quantity, *movement.applied}}));
    }
}

} // namespace kevra
