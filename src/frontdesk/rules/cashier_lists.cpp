/*
 * Builds the queries behind the cashier's browse windows and leaves running them to the caller.
 * The two stock lists share one base query and differ only in filter and order.
 */
#include "frontdesk/rules/cashier_lists.h"

namespace kevra {

namespace {

// The left join keeps a stock row whose item has no goods record; its name is then null.
Query stockRows()
{
    return from(dgoods::table)
        .leftJoin(goods::table, goods::goodno == dgoods::goodno)
        .select({dgoods::stno, dgoods::goodno, dgoods::quantity, goods::goodname});
}

} // namespace

Query rentalHistory(const QString& customer)
{
    return from(rentitem::table)
        .leftJoin(rent::table, rent::tradeno == rentitem::tradeno)
        .leftJoin(goods::table, goods::goodno == rentitem::goodno)
        .select({rentitem::ctmno, rentitem::goodno, rentitem::tradeno, rentitem::line_no, rentitem::unitp,
                 rentitem::tradeqty, rentitem::rentqty, rentitem::saleprice, rent::datadate, rent::idno, rent::recpno,
                 goods::goodname})
        .where(rentitem::ctmno == customer)
        .orderBy({rentitem::tradeno, rentitem::line_no});
}

Query heldSaleLines(const QString& key)
{
    return from(trentitem::table)
        .leftJoin(goods::table, goods::goodno == trentitem::goodno)
        .selectAll(trentitem::table)
        .select({goods::goodname})
        .where(trentitem::tradeno == key)
        .orderBy({trentitem::line_no});
}

Query storeStock(const QString& store)
{
    // The filter is added to the ordered query, so one store's list is sorted by item too. Only an
    // empty text means all stores.
    const Query all = stockRows().orderBy({dgoods::goodno});
    return store.isEmpty() ? all : all.where(dgoods::stno == store);
}

Query itemStock(const QString& item)
{
    return stockRows().where(dgoods::goodno == item);
}

} // namespace kevra
