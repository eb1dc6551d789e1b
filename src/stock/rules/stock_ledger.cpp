#include "stock/rules/stock_ledger.h"

#include "schema/tables.h"
#include "store/parameters.h"

namespace kevra {

namespace {

Decimal asStock(const Decimal& quantity)
{
    return quantity.rounded(dgoods::quantity.decimals);
}

/// As a condition's parameter holds it, so that codes match here as they do in SQL.
QString asCode(const QString& code)
{
    return textField("value").kept(code).text();
}

} // namespace

/// The distinct codes as stored, in the byte order in which PostgreSQL's "C" collation sorts and so locks them.
std::vector<Value> StockLedger::codes() const
{
    std::map<QByteArray, QString> inOrder;
    for (const auto& [item, stores] : m_movements) {
        const QString code = asCode(item);
        inOrder.try_emplace(code.toUtf8(), code);
    }
    std::vector<Value> codes;
    for (const auto& [bytes, code] : inOrder)
        codes.emplace_back(code);
    return codes;
}

/// Whoever holds an item also has its store rows, those still to be created included. The rows are locked in code
/// order a batch at a time, the batches in that order too, then the codes that the catalogue lacks; a code that
/// repeats moves its first row.
std::map<QString, Row> StockLedger::lock(Database& database, const Query& fields) const
{
    std::map<QString, Row> found;
    if (m_movements.empty())
        return found;
    inBatches(codes(), [&](const std::vector<Value>& batch) {
        for (Row& row : database.rows(fields.where(isOneOf(goods::goodno, batch)).orderBy({goods::goodno}).locked()))
            found.try_emplace(row[goods::goodno], std::move(row));
    });
    std::map<QString, Row> items;
    for (const auto& [item, stores] : m_movements) {
        if (const auto row = found.find(asCode(item)); row != found.end())
            items.emplace(item, row->second);
        else
            database.lockKey(goods::goodno, item);
    }
    return items;
}

void StockLedger::apply(const QString& item, const QString& store, const Decimal& quantity)
{
    std::optional<Decimal>& applied = m_movements[item][store].applied;
    applied = applied.value_or(0) + asStock(quantity);
}

void StockLedger::undo(const QString& item, const QString& store, const Decimal& quantity)
{
    m_movements[item][store].undone += asStock(quantity);
}

std::map<QString, Row> StockLedger::lockItems(Database& database) const
{
    return lock(database, from(goods::table));
}

void StockLedger::post(Database& database) const
{
    if (m_movements.empty())
        return;
    database.transaction([&] {
        const std::map<QString, Row> items = lock(database, from(goods::table).select({goods::goodno}));
        std::map<std::pair<QString, QString>, Row> storeRows;
        inBatches(codes(), [&](const std::vector<Value>& batch) {
            for (Row& row : database.rows(from(dgoods::table).where(isOneOf(dgoods::goodno, batch))))
                storeRows.try_emplace({row[dgoods::goodno], row[dgoods::stno]}, std::move(row));
        });

        std::vector<std::pair<Expr, Decimal>> storeChanges;
        std::vector<std::pair<Expr, Decimal>> itemChanges;
        Rows newStoreRows;
        for (const auto& [item, stores] : m_movements) {
            Decimal net;
            for (const auto& [store, movement] : stores) {
                if (const auto row = storeRows.find({asCode(item), asCode(store)}); row != storeRows.end()) {
                    if (!movement.net().isZero())
                        storeChanges.emplace_back(rowId(dgoods::table) == row->second.id(), movement.net());
                } else if (movement.applied) {
                    newStoreRows.push_back(
                        Row(dgoods::table,
                            {{dgoods::stno, store}, {dgoods::goodno, item}, {dgoods::quantity, *movement.applied}}));
                }
                net += movement.net();
            }
            if (const auto row = items.find(item); row != items.end() && !net.isZero())
                itemChanges.emplace_back(rowId(goods::table) == row->second.id(), net);
        }
        database.add(dgoods::quantity, storeChanges);
        database.insert(newStoreRows);
        database.add(goods::quantity, itemChanges);
    });
}

} // namespace kevra
