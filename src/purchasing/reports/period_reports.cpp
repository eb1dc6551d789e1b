/*
 * Builds the reports over a range of dates and suppliers: goods received, returns and payments.
 * The first two share periodLines(), which reads the lines, settles the tax column and then joins
 * the items; payments are read straight from their table and may gain supplier totals. All start
 * from ofPeriodAndSuppliers(), and each report hands the criteria on as its values.
 */
#include "purchasing/reports/period_reports.h"

#include "purchasing/reports/linked_items.h"
#include "purchasing/reports/purchase_criteria.h"
#include "purchasing/rules/purchase_tables.h"

namespace kevra {

namespace {

// Takes the table from the date column, so `date` and `supplier` must belong to the same one.
// Sorts by date first; callers add further keys behind it.
Query ofPeriodAndSuppliers(const Row& criteria, const Column& date, const Column& supplier)
{
    return from(*date.table)
        .selectAll(*date.table)
        .select({lookup(sup::supname, sup::supno, supplier)})
        .where(between(date, criteria[criterion::period.first], criteria[criterion::period.last]))
        .where(between(supplier, criteria[criterion::suppliers.first], criteria[criterion::suppliers.last]))
        .orderBy({date});
}

Rows periodLines(Context& context, const Row& criteria, const PurchaseTables& tables, const Expr& items)
{
    const Column number = tables.inLine(ipitem::tradeno);
    Rows lines =
        context.db().rows(ofPeriodAndSuppliers(criteria, tables.inLine(ipitem::tradedate), tables.inLine(ipitem::supno))
                              .select({lookup(tables.inHeader(inp::tax), tables.number(), number)})
                              .where(items)
                              .orderBy({number, tables.inLine(ipitem::line_no)}));
    // The query gives each line its document's whole tax. Clearing it wherever the next line has
    // the same number leaves it on the last: 50, 50, 50 becomes 0, 0, 50. This needs a document's
    // lines side by side, as the sort puts them.
    for (size_t next = 1; next < lines.size(); ++next) {
        if (lines[next].value(number) == lines[next - 1].value(number))
            lines[next - 1].set(inp::tax, 0);
    }
    return withItems(context, lines);
}

/// A supplier's payments lie apart in date order, so its sums follow all the payments, one row to a supplier
/// in code order, marked by the number of its payments; a payment's own row has 0 there.
void addSupplierTotals(Rows& payments)
{
    using namespace cashout;
    constexpr auto count = intField("supcount");
    constexpr std::pair<Field<Decimal>, Field<Decimal>> sums[] = {
        {cashpay, numberField("supcashpay")}, {checkpay, numberField("supcheckpay")},
        {dispay, numberField("supdispay")},   {prepay, numberField("supprepay")},
        {backpay, numberField("supbackpay")}, {totpay, numberField("suptotpay")}};

    std::map<QString, Row> totals;
    for (Row& payment : payments) {
        // Put in before the row is copied below, so that supplier rows have the same columns as
        // payment rows.
        payment.put(count, 0);
        for (const auto& [amount, sum] : sums)
            payment.put(sum, 0);
        auto [total, isFirst] = totals.try_emplace(payment[supno], payment);
        Row& supplier = total->second;
        // The total row began as a copy of the supplier's first payment, so what belongs to that
        // payment alone is cleared.
        if (isFirst) {
            for (const auto& [amount, sum] : sums)
                supplier.set(amount, 0);
            supplier.set(datadate, QDate()).set(cashino, "").set(curtype, "").set(monthsec, "");
        }
        supplier.set(count, supplier[count] + 1);
        // Payments of 100 and 250 give a `supcashpay` of 350 and a count of 2, while `cashpay`
        // stays 0 here and so is not counted twice in its column.
        for (const auto& [amount, sum] : sums)
            supplier.set(sum, supplier[sum] + payment[amount]);
    }
    // Done only after the loop, since growing `payments` would invalidate the row it is on.
    for (auto& [code, supplier] : totals)
        payments.push_back(std::move(supplier));
}

} // namespace

Report periodPurchases(Context& context, const Row& criteria)
{
    return {"rpdayia", periodLines(context, criteria, Purchases, {}), criteria};
}

Report periodPurchaseReturns(Context& context, const Row& criteria)
{
    const Expr items = between(ibitem::goodno, criteria[criterion::items.first], criteria[criterion::items.last]);
    return {"rpdayib", periodLines(context, criteria, PurchaseReturns, items), criteria};
}

QString paymentLayout(PaymentListing listing)
{
    // The options count from 1, the list from 0; a number outside the four gives an empty name.
    return QStringList{"rpdaysid", "rpdaysis", "rpdaysig", "rpdaysick"}.value(int(listing) - 1);
}

Report periodPayments(Context& context, const Row& criteria)
{
    const auto chosen = PaymentListing(criteria[criterion::listing]);
    const Query byDate = ofPeriodAndSuppliers(criteria, cashout::datadate, cashout::supno);
    const bool thenBySupplier = chosen == PaymentListing::BySupplier || chosen == PaymentListing::Plain;
    Rows payments = context.db().rows(thenBySupplier ? byDate.orderBy({cashout::supno}) : byDate);
    if (chosen == PaymentListing::BySupplier)
        addSupplierTotals(payments);
    return {paymentLayout(chosen), std::move(payments), criteria};
}

} // namespace kevra
