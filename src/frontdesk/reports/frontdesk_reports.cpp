/*
 * Turns a row of criteria into a where condition, reads the matching rows with names looked up
 * from other tables, and returns them under a report's name. The invoice listing also works out
 * amounts and the kind of invoice row by row; the attendance listing passes its rows on as read.
 */
#include "frontdesk/reports/frontdesk_reports.h"

#include "base/text.h"
#include "shell/context.h"

namespace kevra {

namespace {

constexpr auto CustomerTaxId = ctm::idno.as("ctmidno");
constexpr auto Untaxed = rent::tamount.as("ntxamount");
constexpr auto InvoiceKind = textField("kindname", 4);

// Reports follow the general amount decimals when ownReportDecimals is "0", otherwise their own
// setting; the result sets how the tax is rounded.
int amountDecimals(const Settings& settings)
{
    if (settings.is(pos::ownReportDecimals, u"0"))
        return settings.decimals().amount;
    return settings.get(pos::reportAmountDecimals).toInt();
}

// The field's type alone picks the comparison; first and last are columns of criteria, not of the
// table searched.
Expr within(const Column& field, const Row& criteria, const Column& first, const Column& last)
{
    if (field.isText())
        return inCodeRange(field, criteria.value(first).text(), criteria.value(last).text());
    return between(field, criteria.value(first), criteria.value(last));
}

/// A range of codes as the window opens it, from blank or the first stored code to the last, leaves nothing out: a
/// sale may carry a code that the table lacks, such as the cashier of a till without a login.
Expr withinUnlessWhole(Database& database, const Column& field, const Row& criteria, const Column& first,
                       const Column& last, const Column& stored)
{
    const QString low = criteria.value(first).text().trimmed();
    const QString high = criteria.value(last).text().trimmed();
    const auto storedEnd = [&](const Expr& end) {
        return database.value(from(*stored.table).select({end})).text().trimmed();
    };
    // With stored codes 001 to 900, blank to 900 and 001 to 900 both count as whole and give an
    // empty condition, while 002 to 900 or blank to 899 still filters. A blank low end saves the
    // query for the minimum.
    if ((low.isEmpty() || low == storedEnd(minimum(stored))) && high == storedEnd(maximum(stored)))
        return {};
    return within(field, criteria, first, last);
}

} // namespace

Report invoiceListing(Context& context, const Row& criteria)
{
    using namespace criterion;
    const int decimals = amountDecimals(context.settings);
    Database& database = context.db();
    // Customer and staff codes may be missing from their tables, so those ranges are dropped when
    // whole; contract and invoice ranges apply as entered.
    Expr wanted = within(rent::datadate, criteria, period.first, period.last)
                  && withinUnlessWhole(database, rent::ctmno, criteria, customers.first, customers.last, ctm::ctmno)
                  && within(rent::tradeno, criteria, firstContract, lastContract)
                  && within(rent::recpno, criteria, invoices.first, invoices.last)
                  && withinUnlessWhole(database, rent::salesno, criteria, staff.first, staff.last, sales::salesno)
                  && rent::recpno != QString();
    if (criteria[withoutVoid])
        wanted = wanted && rent::outmark != 1;
    Rows rows = database.rows(from(rent::table)
                                  .selectAll(rent::table)
                                  .select({lookup(ctm::ctmname, ctm::ctmno, rent::ctmno),
                                           lookup(ctm::idno, ctm::ctmno, rent::ctmno).as(CustomerTaxId)})
                                  .where(wanted)
                                  .orderBy({rent::recpno}));
    const Decimal withTax = Decimal::scaled(105, 2);
    for (Row& row : rows) {
        const bool duplicate = row[rent::taxmark] == 2;
        // Taken before taxamount is overwritten below; tax and net amount are both worked out from
        // it.
        const Decimal invoiced = row[rent::taxamount];
        row.put(Untaxed, duplicate ? row[rent::tamount] - invoiced : Decimal());
        if (duplicate && criteria[taxBackOut]) {
            // Takes out the 5% tax contained in the amount: with no decimals, 1000 / 1.05 = 952.38
            // rounds to 952, so the tax is 48. Taking the tax as the difference makes net and tax
            // add up to the invoiced amount again.
            const Decimal tax = invoiced - (invoiced / withTax).rounded(decimals);
            row.setValue(rent::tax, tax);
            row.setValue(rent::taxamount, invoiced - tax);
        }
        const int kind = row[rent::taxmark];
        row.put(InvoiceKind, QString(kind == 1 ? "三聯" : kind == 2 ? "二聯" : "零稅"));
    }
    return {"rprecp", std::move(rows)};
}

Report attendanceListing(Context& context, const Row& criteria)
{
    using namespace criterion;
    Expr wanted = within(tsclasslog::datadate, criteria, period.first, period.last);
    // A blank code adds no condition, so the listing then covers all staff.
    if (const QString code = criteria[staffMember]; !isBlank(code))
        wanted = wanted && tsclasslog::salesno == code;
    return {"rppunch", context.db().rows(from(tsclasslog::table)
                                             .selectAll(tsclasslog::table)
                                             .select({lookup(sales::salesname, sales::salesno, tsclasslog::salesno)})
                                             .where(wanted)
                                             .orderBy({tsclasslog::datadate}))};
}

} // namespace kevra
