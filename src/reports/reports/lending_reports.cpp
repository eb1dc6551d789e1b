/*
 * Builds four reports on issue lines joined to their documents. Each narrows the same join with
 * its own criteria; three of them total the lent and returned quantities by one key, and the other
 * lists unsettled lines one by one. An empty result ends the report with a refusal before any
 * names are looked up. Otherwise totals may get first-row columns, all rows get fields of the
 * master tables, and they go with the criteria to the named layout.
 */
#include "reports/reports/lending_reports.h"

#include "reports/reports/criteria.h"
#include "reports/reports/first_rows.h"
#include "reports/reports/nothing_found.h"
#include "reports/rules/master_fields.h"
#include "reports/rules/outstanding.h"

namespace kevra {

using namespace criterion;

namespace {

constexpr auto rtradeno2 = rtopitem::rtradeno.as("rtradeno2");

// Gives one row for each line, so the columns of a document with three lines come three times.
// Callers add their conditions to this query.
Query issueLines(const Row& criteria)
{
    return from(rtoutp::table)
        .join(rtopitem::table, rtopitem::tradeno == rtoutp::tradeno)
        .where(items.holds(criteria, rtopitem::goodno) && isOfDataType(criteria, rtoutp::buyout));
}

Expr ofStaffAndKind(const Row& criteria)
{
    return beginsWith(rtopitem::salesno, criteria[staffMember].trimmed())
           && beginsWith(rtoutp::tkindno, criteria[documentKind].trimmed());
}

// Each sum comes back under the name of the column it adds up, which is why the loop can read the
// totals by those columns: 10 lent and 4 returned give an `nqty` of 6. It throws when there are no
// rows, so callers need no check of their own.
Rows quantitiesBy(Database& database, const Query& lines, const Column& key)
{
    Rows rows = database.rows(lines.select({key, sum(rtopitem::tradeqty), sum(rtopitem::retqty)}).groupBy({key}));
    if (rows.empty())
        throw noData();
    for (Row& row : rows)
        row.put(nqty, row[rtopitem::tradeqty] - row[rtopitem::retqty]);
    return rows;
}

// Customer and department are tested on the line here, whereas pgdrtoutp tests the customer on the
// document.
Query statisticsLines(const Row& criteria)
{
    return issueLines(criteria)
        .where(lendingDates.holds(criteria, rtoutp::datadate) && customers.holds(criteria, rtopitem::ctmno))
        .where(ofStaffAndKind(criteria) && beginsWith(rtopitem::deptno, criteria[department].trimmed()));
}

Rows statisticsBy(Database& database, const Row& criteria, const Column& key)
{
    const Query lines = statisticsLines(criteria);
    Rows rows = quantitiesBy(database, lines, key);
    // The same `lines` are used again without their grouping, so the stored row meets the same
    // conditions as the group it completes.
    addFirstRows(database, criteria, rows, lines.selectAll(rtopitem::table).select({rtoutp::datadate, rtoutp::buyout}),
                 {key});
    return rows;
}

} // namespace

Report pgdrtoutp(Context& context, const Row& criteria)
{
    Query lines = issueLines(criteria)
                      .where(customers.holds(criteria, rtoutp::ctmno) && period.holds(criteria, rtoutp::datadate))
                      .where(beginsWith(rtopitem::stno, criteria[store].trimmed()))
                      .where(criteria[openLinesOnly] ? isUnsettled() : Expr());
    // When the boxes give no condition the goods table stays out of the query, so lines whose item
    // has no goods row still count. An existence test, unlike a join, cannot multiply the summed
    // lines.
    if (const Expr ofClass = classes.begin(criteria); !ofClass.isNothing())
        lines = lines.where(from(goods::table).where(goods::goodno == rtopitem::goodno && ofClass).exists());

    Rows rows = quantitiesBy(context.db(), lines, rtopitem::goodno);
    addFirstRows(
        context.db(), criteria, rows,
        lines.selectAll(rtoutp::table).select({rtopitem::goodno, rtopitem::stno, rtopitem::pretdate, rtopitem::rpkno}),
        {rtopitem::goodno});
    addMasterFields(context.db(), rows, goods::goodno,
                    {goods::goodname, goods::unit, goods::unitp, goods::kindno, goods::mkindno, goods::skindno});
    return {"rpgdrtoutp", std::move(rows), criteria};
}

Report pgrtoutp(Context& context, const Row& criteria)
{
    Database& database = context.db();
    // The period is tested on `pretdate`, not on the document's `datadate` as in the other
    // reports. The rows come in document order.
    Rows rows = database.rows(
        issueLines(criteria)
            .selectAll(rtoutp::table)
            .select({rtopitem::goodno, rtopitem::tradeqty, rtopitem::retqty, outstanding(), rtopitem::stno,
                     rtopitem::pretdate, rtopitem::rpkno, Expr(rtopitem::rtradeno).as(rtradeno2)})
            .where(customers.holds(criteria, rtoutp::ctmno) && period.holds(criteria, rtopitem::pretdate))
            .where(isUnsettled() && ofStaffAndKind(criteria))
            .orderBy({rtoutp::tradeno}));
    // These rows do not pass through quantitiesBy, so the empty result is refused here.
    if (rows.empty())
        throw noData();
    addMasterFields(database, rows, goods::goodno, {goods::goodname, goods::unit});
    addMasterFields(database, rows, ctm::ctmno, {ctm::ctmname, ctm::tel1, ctm::mobtel});
    addMasterFields(database, rows, sales::salesno, {sales::salesname});
    return {"rpgrtoutp", std::move(rows), criteria};
}

Report prtoutptot1(Context& context, const Row& criteria)
{
    Rows rows = statisticsBy(context.db(), criteria, rtopitem::goodno);
    addMasterFields(context.db(), rows, goods::goodno, {goods::goodname, goods::unit});
    return {"rpprtoutptot1", std::move(rows), criteria};
}

Report prtoutptot2(Context& context, const Row& criteria)
{
    Rows rows = statisticsBy(context.db(), criteria, rtopitem::ctmno);
    addMasterFields(context.db(), rows, ctm::ctmno, {ctm::ctmname, ctm::tel1});
    return {"rpprtoutptot2", std::move(rows), criteria};
}

} // namespace kevra
