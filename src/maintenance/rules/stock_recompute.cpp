#include "maintenance/rules/stock_recompute.h"

#include "schema/tables.h"

namespace kevra {

namespace {

/// By store, then by item.
using StoreTotals = std::map<std::pair<QString, QString>, Decimal>;

struct Movements {
    Expr store;
    Column item;
    Column quantity;
    int sign;
};

StoreTotals totalsOfDocuments(Database& database, const Settings& settings)
{
    std::vector<Movements> sources{
        {rtopitem::stno, rtopitem::goodno, rtopitem::tradeqty, -1},
        {rtobitem::stno, rtobitem::goodno, rtobitem::tradeqty, +1},
        {lookup(inp::stno, inp::tradeno, ipitem::tradeno), ipitem::goodno, ipitem::tradeqty, +1},
        {lookup(inpback::stno, inpback::tradeno, ibitem::tradeno), ibitem::goodno, ibitem::tradeqty, -1},
    };
    // With the module off its sheets stand apart from the stock, however many there are.
    if (settings.is(pos::stocktakingModule, u"1"))
        sources.push_back({sgitem::stno, sgitem::goodno, sgitem::tradeqty, +1});
    StoreTotals totals;
    for (const Movements& source : sources) {
        database.each(from(*source.item.table).select({source.store, source.item, source.quantity}), [&](Row&& line) {
            // Line by line, as the stock ledger rounds, so that a later undo is still exact.
            const Decimal quantity = line.at(2).number().rounded(dgoods::quantity.decimals);
            totals[{line.at(0).text(), line.at(1).text()}] += quantity * source.sign;
        });
    }
    return totals;
}

void store(Database& database, Row row, const Field<Decimal>& field, const Decimal& quantity)
{
    if (row.set(field, quantity).isChanged())
        database.save(row);
}

void correctStores(Database& database, StoreTotals totals)
{
    for (const Row& row : database.rows(from(dgoods::table))) {
        if (const auto total = totals.extract({row[dgoods::stno], row[dgoods::goodno]}))
            store(database, row, dgoods::quantity, total.mapped());
        else
            database.remove(row);
    }
    Rows missing;
    for (const auto& [key, quantity] : totals) {
        missing.push_back(Row(dgoods::table,
                              {{dgoods::stno, key.first}, {dgoods::goodno, key.second}, {dgoods::quantity, quantity}}));
    }
    database.insert(missing);
}

void correctItems(Database& database, const StoreTotals& totals, const std::function<void(const QString&)>& onItem)
{
    QHash<QString, Decimal> onHand;
    for (const auto& [key, quantity] : totals)
        onHand[key.second] += quantity;
    for (const Row& item : database.rows(from(goods::table).select({goods::goodno, goods::quantity}))) {
        if (onItem)
            onItem(item[goods::goodno]);
        // Taken out: where a code repeats, postings reach only its first row.
        store(database, item, goods::quantity, onHand.take(item[goods::goodno]));
    }
}

} // namespace

void recomputeStock(Database& database, const Settings& settings, const std::function<void(const QString&)>& onItem)
{
    database.transaction([&] {
        // A posting that is under way either ends before these locks are given, or adds its movement afterwards.
        database.lock(goods::table);
        database.lock(dgoods::table);
        const StoreTotals totals = totalsOfDocuments(database, settings);
        correctStores(database, totals);
        correctItems(database, totals, onItem);
    });
}

} // namespace kevra
