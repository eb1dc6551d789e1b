#pragma once

#include "schema/tables.h"
#include "stock/rules/stock_ledger.h"
#include "store/database.h"
#include "support/engines.h"
#include "support/listed.h"

namespace kevra {

/// Goods received into a store as a purchase stores them, with its stock posted.
inline void receive(Database& database, const QString& number, const QString& store,
                    const std::vector<std::pair<QString, Decimal>>& items)
{
    database.transaction([&] {
        database.save(Row(inp::table, {{inp::tradeno, number}, {inp::stno, store}}));
        StockLedger stock;
        int line = 0;
        for (const auto& [item, quantity] : items) {
            database.save(Row(ipitem::table, {{ipitem::tradeno, number},
                                              {ipitem::line_no, ++line},
                                              {ipitem::goodno, item},
                                              {ipitem::tradeqty, quantity}}));
            stock.apply(item, store, quantity);
        }
        stock.post(database);
    });
}

/// A: 10 in W1 and 4 in W2. B: 5 in W1.
inline void stockTheStores(Database& database)
{
    database.insert({Row(goods::table, {{goods::goodno, "A"},
                                        {goods::goodname, "鋁合金A字梯"},
                                        {goods::cost, 10.25_d},
                                        {goods::scost, 8},
                                        {goods::gbarcode, "4710001000017"}}),
                     Row(goods::table, {{goods::goodno, "B"}, {goods::goodname, "施工照明燈"}, {goods::cost, 20}})});
    database.insert({Row(stock::table, {{stock::stno, "W1"}, {stock::stname, "台北倉"}}),
                     Row(stock::table, {{stock::stno, "W2"}, {stock::stname, "台中倉"}})});
    receive(database, "P1", "W1", {{"A", 10}, {"B", 5}});
    receive(database, "P2", "W2", {{"A", 4}});
}

/// The chosen fields of each row, as "A 5 | B 3".
inline std::string shownLines(const Rows& rows, const std::vector<Column>& fields)
{
    return listed(rows, fields).toStdString();
}

/// "A W1 10 | A W2 4 | B W1 5 / 14 5": the stores' stock, then the items'.
inline std::string stockNow(Database& database)
{
    QStringList items;
    for (const Row& item : database.rows(from(goods::table).orderBy({goods::goodno})))
        items << item[goods::quantity].toString();
    return shownLines(database.rows(from(dgoods::table).orderBy({dgoods::goodno, dgoods::stno})),
                      {dgoods::goodno, dgoods::stno, dgoods::quantity})
           + " / " + items.join(' ').toStdString();
}

} // namespace kevra
