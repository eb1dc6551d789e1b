/*
 * Builds the queries behind the counter's lists; nothing is read here, as the caller runs what it
 * gets. The private helpers hold the joins and the customer condition that overloads share, and
 * the public functions narrow and order them further. Successive `where` calls add up, so no later
 * condition replaces an earlier one.
 */
#include "reports/rules/counter_lists.h"

#include "reports/rules/outstanding.h"
#include "schema/indexes.h"

namespace kevra {

namespace {

// Both ends belong to the period, so one whose first and last are the same date still finds that
// date.
Expr within(const Column& date, const ListPeriod& period)
{
    return between(date, period.first, period.last);
}

// The customer is matched on the receipt, not on the line, and the inner join leaves out a line
// whose receipt does not exist.
Query writeOffs(const QString& customer)
{
    return from(recashtra::table)
        .join(recashin::table, recashin::cashino == recashtra::cashino)
        .selectAll(recashtra::table)
        .select({recashin::ctmno, recashin::datadate})
        .where(equalsUnlessBlank(recashin::ctmno, customer));
}

// The order is set here so that both lists of unreturned lines come by contract, then by
// `pretdate`.
Query issueLines(const QString& customer)
{
    return from(rtopitem::table)
        .where(equalsUnlessBlank(rtopitem::ctmno, customer))
        .orderBy({rtopitem::tradeno, rtopitem::pretdate});
}

} // namespace

Query rentalLines(const QString& customer, const QString& item, const ListPeriod& ordered)
{
    return from(rentitem::table)
        .join(rent::table, rent::tradeno == rentitem::tradeno)
        .selectAll(rentitem::table)
        .select({rent::datadate})
        .where(equalsUnlessBlank(rentitem::ctmno, customer) && equalsUnlessBlank(rentitem::goodno, item))
        .where(within(rent::datadate, ordered))
        .orderByDescending({rent::datadate});
}

Query rentalContracts(const QString& customer, const ListPeriod& ordered)
{
    return from(rent::table)
        .where(!isNumbersVoid() && equalsUnlessBlank(rent::ctmno, customer) && within(rent::datadate, ordered))
        .orderByDescending({rent::datadate});
}

Query collections(const QString& customer)
{
    return writeOffs(customer).orderBy({recashtra::cashino});
}

Query collections(const QString& customer, const QString& contract, const ListPeriod& received)
{
    return writeOffs(customer)
        .where(equalsUnlessBlank(recashtra::tradeno, contract) && within(recashin::datadate, received))
        .orderBy({recashtra::tradeno});
}

Query unreturnedLines(const QString& customer)
{
    // Greater than, where the overload below takes any difference: 5 out and 6 back is dropped
    // here but listed there.
    return issueLines(customer).where(customer.isEmpty() ? Expr() : rtopitem::tradeqty > rtopitem::retqty);
}

Query unreturnedLines(const QString& customer, const QString& item, const ListPeriod& due)
{
    return issueLines(customer).where(equalsUnlessBlank(rtopitem::goodno, item) && within(rtopitem::pretdate, due)
                                      && isUnsettled());
}

} // namespace kevra
