/*
 * Works out how many pieces of an item are available on the days when rented ones are due back,
 * and puts chosen rows into a sale. lookAhead gathers open rental lines by item and day, adds the
 * items with nothing due, then runs a total from stock through the days and fills in the last
 * rentals. addLookAheadLines takes just the code from a chosen row and looks up item and price
 * anew.
 */
#include "frontdesk/rules/availability_lookahead.h"

#include "frontdesk/rules/cashier_sale.h"
#include "frontdesk/rules/rental_period.h"
#include "store/database.h"

namespace kevra {

namespace {

using namespace lookahead;

/// The criteria on an item's own fields; a line whose item is gone has them all empty.
Expr itemMatches(const LookAheadCriteria& criteria, const Expr& code)
{
    // The code column is passed in because one query takes it from the rental line, the other from
    // goods. orEmpty turns the nulls of the left join into blanks.
    return equalsUnlessBlank(code, criteria.item) && contains(orEmpty(goods::goodname), criteria.name)
           && equalsUnlessBlank(orEmpty(goods::kindno), criteria.kind)
           && equalsUnlessBlank(orEmpty(goods::mkindno), criteria.middleKind)
           && equalsUnlessBlank(orEmpty(goods::skindno), criteria.subKind);
}

Row listRow(const QString& code, const Row& item, QDate due, const Decimal& open)
{
    return Row({{pretdate, due},
                {goodno, code},
                {goodname, item.value(goods::goodname)},
                {spec, item.value(goods::spec)},
                {quantity, item.value(goods::quantity)},
                {brqty, open},
                {tradeqty, Decimal()},
                {selmk, 0},
                {lastout, QDate()},
                {lastin, QDate()}});
}

} // namespace

Rows lookAhead(Database& database, const LookAheadCriteria& criteria)
{
    // Pieces of a contract with buyout 1 are not counted as coming back.
    const Expr boughtOut =
        from(rtoutp::table).where(rtoutp::tradeno == rtopitem::tradeno && rtoutp::buyout == 1).exists();
    const Rows open = database.rows(from(rtopitem::table)
                                        .leftJoin(goods::table, goods::goodno == rtopitem::goodno)
                                        .select({rtopitem::goodno, rtopitem::pretdate, rtopitem::tradeqty,
                                                 rtopitem::retqty, goods::goodname, goods::spec, goods::quantity})
                                        .where(between(rtopitem::pretdate, criteria.first, criteria.last)
                                               && rtopitem::tradeqty > rtopitem::retqty && !boughtOut
                                               && itemMatches(criteria, rtopitem::goodno))
                                        .unordered());
    // By item, then day; what is due on one day is one row.
    std::map<QString, std::map<QDate, Row>> due;
    for (const Row& line : open) {
        const QString code = line[rtopitem::goodno];
        const QDate day = line[rtopitem::pretdate];
        // Only what is still out counts: 5 rented and 2 returned leaves 3.
        const Decimal quantityDue = line[rtopitem::tradeqty] - line[rtopitem::retqty];
        auto& days = due[code];
        if (auto known = days.find(day); known != days.end())
            known->second.set(brqty, known->second[brqty] + quantityDue);
        else
            days.emplace(day, listRow(code, line, day, quantityDue));
    }
    for (const Row& item : database.rows(from(goods::table)
                                             .select({goods::goodno, goods::goodname, goods::spec, goods::quantity})
                                             .where(itemMatches(criteria, goods::goodno))
                                             .unordered())) {
        // An item with nothing due in the range gets one row with a null date, so its stock, if
        // above zero, is still listed.
        if (!due.contains(item[goods::goodno]))
            due[item[goods::goodno]].emplace(QDate(), listRow(item[goods::goodno], item, {}, 0));
    }

    Rows rows;
    QStringList items;
    for (auto& [code, days] : due) {
        // Each item has at least one day here, so begin() is valid. The total starts at stock and
        // grows by day: stock 2 with 3 and then 4 due gives 5 and 9. From stock -3 with 2 and then
        // 4 due, -1 is left out but carried on, and 3 is listed.
        Decimal available = days.begin()->second[quantity];
        for (auto& [day, row] : days) {
            available += row[brqty];
            if (available <= 0)
                continue;
            row.set(tradeqty, available);
            // The map yields one item's days together, so comparing with the last code keeps items
            // free of duplicates.
            if (items.isEmpty() || items.back() != code)
                items.push_back(code);
            rows.push_back(std::move(row));
        }
    }
    // Looked up once for all listed items; those without an entry keep their null dates.
    const std::map<QString, LastRental> last = lastRentals(database, items);
    for (Row& row : rows) {
        if (const auto found = last.find(row[goodno]); found != last.end())
            row.set(lastout, found->second.start).set(lastin, found->second.end);
    }
    return rows;
}

void addLookAheadLines(Context& context, Row& header, Lines& lines, const Rows& chosen)
{
    Database& database = context.db();
    const QString customer = header[rent::ctmno];
    for (const Row& row : chosen) {
        // An item gone meanwhile still gives its line, without a price; the save drops none that has a code.
        Row item = database.find(goods::goodno, row[goodno]).value_or(Row(goods::table));
        // An empty row has no code yet, and both the price and the line are made from item.
        item.set(goods::goodno, row[goodno]);
        appendItemLine(header, lines, item, frontDeskPrice(database, context.settings, item, customer));
    }
    lines.renumber(rentitem::line_no);
}

} // namespace kevra
