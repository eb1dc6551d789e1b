/*
 * Reads contracts, issues and returns that meet the criteria, and answers them as report rows with
 * the criteria passed on as the report's values. Issues and returns share one query, which finds
 * its columns by name in whichever pair of header and line tables it is given, and each adds its
 * own columns. Contracts have a query of their own and also a grand total.
 */
#include "rental/reports/period_reports.h"
#include "schema/indexes.h"

namespace kevra {

namespace {

using namespace criterion;

// Compares the issued with the returned quantity of a line: 5 issued and 5 back is returned, 5
// issued and 3 back is outstanding. Either yields an empty expression, which sets no condition.
Expr inReturnState(const Row& criteria)
{
    const ReturnState wanted = ReturnState(criteria[returnState]);
    const Expr returned = rtopitem::tradeqty == rtopitem::retqty;
    return wanted == ReturnState::Returned ? returned : wanted == ReturnState::Outstanding ? !returned : Expr();
}

/// What issues and returns share: the header with the item, quantity and store of each line that meets the criteria.
Query movements(const Table& header, const Table& lines, const Row& criteria)
{
    // The columns passed to these two serve only for their names; the table actually read is the
    // header or lines table of the caller.
    const auto ofHeader = [&](const Column& namesake) { return header.namesake(namesake); };
    const auto ofLine = [&](const Column& namesake) { return lines.namesake(namesake); };
    const Column number = ofHeader(rtoutp::tradeno);
    const Column customer = ofHeader(ctm::ctmno);
    const Column item = ofLine(goods::goodno);
    const Column lineStore = ofLine(stock::stno);
    // An inner join, so a header without lines does not appear, unlike a contract in
    // periodContracts.
    return from(header)
        .join(lines, ofLine(number) == number)
        .selectAll(header)
        .select({item, ofLine(rtopitem::tradeqty), lineStore, lookup(ctm::ctmname, ctm::ctmno, customer),
                 lookup(goods::goodname, goods::goodno, item), lookup(goods::unit, goods::goodno, item),
                 lookup(stock::stname, stock::stno, lineStore)})
        .where(customers.holds(criteria, customer) && items.holds(criteria, item)
               && between(ofHeader(rtoutp::datadate), criteria[period.first], criteria[period.last])
               && beginsWith(lineStore, criteria[store].trimmed())
               && beginsWith(ofHeader(tkind::tkindno), criteria[documentKind].trimmed()))
        .orderBy({number, ofLine(rtopitem::line_no)});
}

} // namespace

Report periodContracts(Context& context, const Row& criteria)
{
    // The same pair of criteria dates limits either the end of the rental or the contract date,
    // whichever the user chose.
    const Column date = ContractDate(criteria[contractDate]) == ContractDate::RentalEnd ? rent::erdate : rent::datadate;
    // The left join keeps a contract that has no item lines; it then appears once, with the item
    // columns empty.
    const Rows rows = context.db().rows(
        from(rent::table)
            .leftJoin(rentitem::table, rentitem::tradeno == rent::tradeno)
            .selectAll(rent::table)
            .select({rentitem::goodno, rentitem::rentqty, rentitem::saleprice, rentitem::unitp,
                     lookup(ctm::ctmname, ctm::ctmno, rent::ctmno),
                     lookup(goods::goodname, goods::goodno, rentitem::goodno)})
            .where(!isNumbersVoid())
            .where(customers.holds(criteria, rent::ctmno)
                   && between(date, criteria[lendingDates.first], criteria[lendingDates.last])
                   && beginsWith(rent::salesno, criteria[staffMember].trimmed())
                   && beginsWith(rent::tkindno, criteria[documentKind].trimmed())
                   && beginsWith(rent::deptno, criteria[department].trimmed()) && isOfDataType(criteria, rent::buyout))
            .orderBy({rent::ctmno, rent::tradeno, rentitem::line_no}));
    Row values = criteria;
    // The join repeats the contract's header on each of its lines, so adding up rent::tamount
    // directly would count it once per line. Folding to one row per contract comes first: a
    // contract of 1050 with three lines adds 1050, not 3150.
    values.put(numberField("lnSumtamount"), total(summedBy(rows, {rent::tradeno}, {}), rent::tamount));
    return {"rptrenter", rows, values};
}

Report periodIssues(Context& context, const Row& criteria)
{
    // These conditions come on top of those in movements. They belong here because they read
    // columns of the issue tables.
    const Query lines = movements(rtoutp::table, rtopitem::table, criteria)
                            .select({rtopitem::retqty, rtopitem::pretdate, rtopitem::rpkno})
                            .where(inReturnState(criteria) && isOfDataType(criteria, rtoutp::buyout));
    return {"rptrtoutp", context.db().rows(lines), criteria};
}

Report periodReturns(Context& context, const Row& criteria)
{
    const Query lines = movements(rtoutpb::table, rtobitem::table, criteria).select({rtobitem::rrem});
    return {"rptrtoutpb", context.db().rows(lines), criteria};
}

} // namespace kevra
