/*
 * Gathers the rows of the stock reports and hands each back as a Report with its name and
 * criteria. The two item reports share chosenItems, which refuses a range and classes that match
 * nothing; the report by store runs its own joined query instead. Master names and rented
 * quantities are merged in memory after the main query, so they neither drop nor repeat a row.
 */
#include "reports/reports/stock_reports.h"

#include "catalogue/rules/items.h"
#include "reports/reports/criteria.h"
#include "reports/reports/nothing_found.h"
#include "reports/rules/master_fields.h"

namespace kevra {

using namespace criterion;

namespace {

constexpr int Discontinued = 1;

constexpr auto nTotcost = numberField("nTotcost");
constexpr auto nTotprice = numberField("nTotprice");
constexpr auto cUnit = textField("cUnit");
constexpr auto cK = textField("cK");
constexpr auto tqty = numberField("tqty", 13, 3);

// Only an explicit No declines; any other value leaves the option on.
bool declined(const Row& criteria, const Field<int>& option)
{
    return YesNo(criteria[option]) == YesNo::No;
}

/// The options may leave no row: only a range and classes without any item are refused.
Rows chosenItems(Context& context, const Row& criteria, const Expr& option = {})
{
    const Query chosen =
        reportedItems(context).where(stockItems.holds(criteria, goods::goodno) && stockClasses.begin(criteria));
    // Tested before the options are added, so a choice whose items are all discontinued gives an
    // empty report, not an error.
    if (!context.db().exists(chosen))
        throw noSuchData();
    // An empty Expr adds no condition, so an option that was not declined leaves the query as it
    // is.
    const Expr inUse = declined(criteria, printsDiscontinued) ? goods::stopmark != Discontinued : Expr();
    return context.db().rows(chosen.where(inUse && option).orderBy({goods::goodno}));
}

QHash<QString, Decimal> rentedQuantities(Database& database, const Row& criteria)
{
    // The period and the buyout type are properties of the contract, so they choose contracts here
    // and the lines follow by `tradeno`.
    const Query contracts =
        from(rent::table)
            .select({rent::tradeno})
            .where(rentalStarts.holds(criteria, rent::brdate) && isOfDataType(criteria, rent::buyout));
    // Each line once, in stored order: joined, SQLite would read the lines by item, each from a page of its own.
    const Query rented = from(rentitem::table)
                             .select({rentitem::goodno, sum(rentitem::tradeqty)})
                             .where(contracts.holds(rentitem::tradeno))
                             .groupBy({rentitem::goodno});
    QHash<QString, Decimal> quantities;
    // Grouping gives each item one row, so no insert overwrites another. Items without a matching
    // line are missing from the hash.
    database.each(rented, [&](Row&& item) { quantities.insert(item[rentitem::goodno], item[rentitem::tradeqty]); });
    return quantities;
}

} // namespace

Report pgqty(Context& context, const Row& criteria)
{
    // Only exactly zero is left out: an item at -2 still prints.
    const Expr inStock = declined(criteria, printsZeroStock) ? goods::quantity != 0 : Expr();
    Report report{"rpgqty", chosenItems(context, criteria, inStock), criteria};
    addMasterFields(context.db(), report.rows, sup::supno, {sup::supname});
    // Added up from the rows already read, so items that the options left out do not count.
    report.values.put(nTotcost, total(report.rows, goods::cost))
        .put(nTotprice, total(report.rows, goods::listprice))
        .put(cUnit, "");
    return report;
}

Report pdgqty(Context& context, const Row& criteria)
{
    // The left join gives a null `stopmark` where the item has no goods record. Compared bare,
    // null would drop that stock row; orEmpty keeps it.
    const Expr printed = StoreRowsLeftOut(criteria[storeRowsLeftOut]) == StoreRowsLeftOut::WithoutStock
                             ? dgoods::quantity != 0
                             : orEmpty(goods::stopmark) != Discontinued;
    Rows rows = context.db().rows(
        from(dgoods::table)
            .leftJoin(goods::table, goods::goodno == dgoods::goodno)
            .selectAll(dgoods::table)
            .select({goods::goodname, goods::kindno, goods::mkindno, goods::skindno, goods::unit, goods::gwunit,
                     goods::punit1, goods::gw, goods::punit2, goods::pquan1, goods::pquan2, goods::stopmark})
            .where(stockItems.holds(criteria, dgoods::goodno) && stores.holds(criteria, dgoods::stno))
            .where(stockClasses.equal(criteria) && printed)
            .orderBy({dgoods::goodno, dgoods::stno}));
    // Here the left-out rows count towards the refusal, unlike in chosenItems: stock rows that all
    // fail `printed` end in noSuchData.
    if (rows.empty())
        throw noSuchData();
    addMasterFields(context.db(), rows, stock::stno, {stock::stname});
    return {criteria[withoutSubtotals] ? "rpdgqty2" : "rpdgqty", std::move(rows),
            Row(criteria).put(cK, "全部").put(cUnit, "")};
}

Report pregqty(Context& context, const Row& criteria)
{
    Rows rows = chosenItems(context, criteria);
    const QHash<QString, Decimal> rented = rentedQuantities(context.db(), criteria);
    // An item without a rented quantity stays in the report, with the hash's default of zero.
    for (Row& item : rows)
        item.put(tqty, rented.value(item[goods::goodno]));
    return {"rpregqty", std::move(rows), criteria};
}

} // namespace kevra
