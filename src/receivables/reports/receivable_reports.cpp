/*
 * Builds the queries behind the lists of contracts, deposits, receipts and refunds, and behind the
 * print of a single document. The functions return queries and run none. A list starts from a
 * table's rows with their names added and is narrowed by the dates, customers and codes of the
 * criteria.
 */
#include "receivables/reports/receivable_reports.h"

#include "receivables/reports/report_criteria.h"
#include "receivables/rules/named_rows.h"
#include "receivables/rules/write_off.h"
#include "schema/indexes.h"

namespace kevra {

using namespace criterion;

namespace {

Expr ofStaffAndDepartment(const Row& criteria, const Column& staffCode, const Column& departmentCode)
{
    // The boxes work as prefixes: A1 also finds A12. A blank one is trimmed to nothing, which
    // every code begins with.
    return beginsWith(staffCode, criteria[staffMember].trimmed())
           && beginsWith(departmentCode, criteria[department].trimmed());
}

} // namespace

Query withItemLines(const Query& contracts)
{
    // A left join, so a contract without item lines still gives one row. Sorting by the contract's
    // row id keeps its lines together.
    return contracts.leftJoin(rentitem::table, rentitem::tradeno == rent::tradeno)
        .select({rentitem::goodno, rentitem::rentqty, rentitem::saleprice, rentitem::unitp,
                 lookup(goods::goodname, goods::goodno, rentitem::goodno)})
        .orderBy({rowId(rent::table), rentitem::line_no});
}

Query contractsWithoutDeposit(const Row& criteria)
{
    const bool byRentalEnd = ContractDate(criteria[contractDate]) == ContractDate::RentalEnd;
    // `grtno` is stamped into the contract when its deposit is saved and taken out when that is
    // deleted, so `guart` need not be searched.
    return withItemLines(withCustomerName(rent::table)
                             .where(!isNumbersVoid() && rent::grtno == "" && ofCustomers(criteria, rent::ctmno))
                             .where(lendingDates.holds(criteria, byRentalEnd ? rent::erdate : rent::datadate))
                             .where(ofStaffAndDepartment(criteria, rent::salesno, rent::deptno))
                             .where(beginsWith(rent::tkindno, criteria[documentKind].trimmed()))
                             .orderBy({rent::ctmno}));
}

Query depositsOfPeriod(const Row& criteria)
{
    return withNames(guart::table)
        .where(documentDays.holds(criteria, guart::datadate) && ofCustomers(criteria, guart::ctmno))
        .where(ofStaffAndDepartment(criteria, guart::salesno, guart::deptno))
        .orderBy({guart::grtno});
}

Query receiptsOfPeriod(const Row& criteria)
{
    return withCustomerName(recashin::table)
        .where(documentDays.holds(criteria, recashin::datadate) && ofCustomers(criteria, recashin::ctmno))
        .orderBy({recashin::datadate});
}

Query refundsOfPeriod(const Row& criteria)
{
    return withNames(bguart::table)
        .where(documentDays.holds(criteria, bguart::datadate) && ofCustomers(criteria, bguart::ctmno))
        .where(ofStaffAndDepartment(criteria, bguart::salesno, bguart::deptno))
        .orderBy({bguart::bgrtno});
}

Query contractsWithBalance(const Row& criteria)
{
    return withCustomerName(rent::table)
        .where(documentDays.holds(criteria, rent::datadate) && ofCustomers(criteria, rent::ctmno))
        .where(contractIsOpen())
        .orderBy({rent::ctmno});
}

Query printedDocument(const Column& key, const QString& number)
{
    // The customer field is taken from the key's own table, so one query serves deposits and
    // refunds. That table needs the staff and department fields too, for withNames().
    const Column& customer = fieldOf(*key.table, ctm::ctmno);
    return withNames(*key.table)
        .select({lookup(ctm::tel1, ctm::ctmno, customer), lookup(ctm::attention, ctm::ctmno, customer)})
        .where(key == number);
}

} // namespace kevra
