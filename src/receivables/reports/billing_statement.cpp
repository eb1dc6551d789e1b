/*
 * Builds a customer's statement of open contracts for a period, with the balance carried over from
 * before it. Contracts are read in two sets, the earlier ones whole and those of the period with
 * their item lines. Both are summed in the home currency, and the sums go to the layout as named
 * values beside the rows.
 */
#include "receivables/reports/billing_statement.h"

#include "receivables/reports/receivable_reports.h"
#include "receivables/reports/report_criteria.h"
#include "receivables/rules/receivable_settings.h"
#include "receivables/rules/write_off.h"

namespace kevra {

using namespace criterion;

namespace {

/// Sums in the home currency; each contract is rounded before it is added.
struct Sums {
    Decimal amount, tax, total, paid, discount, settled, balance, balanceBeforeTax;
};

// A rate of 0 counts as 1. The settled sum is rounded once per contract, so it can differ from
// paid plus discount: at rate 0.3 without decimals, 1 paid and 1 discount each round to 0, but
// together 0.6 rounds to 1.
Sums sumsOf(const Rows& contracts, int decimals)
{
    Sums sums;
    for (const Row& contract : contracts) {
        const Decimal rate = contract[rent::exrate].isZero() ? 1 : contract[rent::exrate];
        const auto home = [&](const Decimal& money) { return (money * rate).rounded(decimals); };
        const Decimal settled = contract[rent::moneypay] + contract[rent::discount];
        sums.amount += home(contract[rent::amount]);
        sums.tax += home(contract[rent::tax]);
        sums.total += home(contract[rent::tamount]);
        sums.paid += home(contract[rent::moneypay]);
        sums.discount += home(contract[rent::discount]);
        sums.settled += home(settled);
        sums.balance += home(contract[rent::tamount] - settled);
        sums.balanceBeforeTax += home(contract[rent::amount] - settled);
    }
    return sums;
}

// Joining item lines repeats a contract's amounts on each line. For rows A, A, B the first A is
// zeroed while the second A and B keep theirs, so each contract counts once. Rows of one contract
// must be adjacent.
void keepAmountsOnLastLines(Rows& rows)
{
    for (size_t index = 0; index + 1 < rows.size(); ++index) {
        if (rows[index].id() != rows[index + 1].id())
            continue;
        for (const auto& field : {rent::tamount, rent::moneypay, rent::discount, rent::amount, rent::tax})
            rows[index].set(field, 0);
    }
}

Row priorBalanceRow(const Query& shape, const Sums& prior)
{
    Row row;
    // Gives the row an empty value for each column of the query, so it has the same fields as the
    // rows it joins.
    for (const Expr& value : shape.values())
        row.put(value.result(), value.result().empty());
    return row.set(rent::tradeno, "上期未收")
        .set(rent::tamount, prior.total)
        .set(rent::moneypay, prior.paid)
        .set(rent::discount, prior.discount);
}

Row namedValues(Row values, const Row& customer, const Sums& prior, const Sums& period)
{
    // A blank billing address, or one of spaces only, falls back to the customer's other address.
    const QString billingAddress = customer.value(ctm::addressr).text().trimmed();
    return values.put(textField("lcCtmno"), customer[ctm::ctmno])
        .put(textField("lcCtmname"), customer[ctm::ctmname])
        .put(textField("lcAddress"), billingAddress.isEmpty() ? customer.value(ctm::addressc).text() : billingAddress)
        .put(textField("lcIdno"), customer.value(ctm::idno).text())
        .put(textField("lcTel1"), customer.value(ctm::tel1).text())
        .put(textField("lcFax1"), customer.value(ctm::fax1).text())
        .put(textField("lcAttention"), customer.value(ctm::attention).text())
        .put(numberField("lnPredebt"), prior.balance)
        .put(numberField("lnPredebt2"), prior.balanceBeforeTax)
        .put(numberField("lnTamount"), prior.total)
        .put(numberField("lnMoneypay"), prior.paid)
        .put(numberField("lnDiscount"), prior.discount)
        .put(numberField("lnPredent"), period.balance)
        .put(numberField("lnPredent2"), period.balanceBeforeTax)
        .put(numberField("lnTax"), period.tax)
        .put(numberField("lnAmount"), period.amount)
        .put(numberField("lnTotpay"), period.settled);
}

} // namespace

// The selected columns are the ones namedValues() reads from the customer, so a value added there
// needs its column here.
Query billedCustomers(const Row& criteria)
{
    return from(ctm::table)
        .select(
            {ctm::ctmno, ctm::ctmname, ctm::addressr, ctm::addressc, ctm::idno, ctm::tel1, ctm::fax1, ctm::attention})
        .where(ofCustomers(criteria, ctm::ctmno))
        .orderBy({ctm::ctmno});
}

Report billingStatement(Context& context, const Row& criteria, const Row& customer)
{
    const Query open =
        from(rent::table).selectAll(rent::table).where(rent::ctmno == customer[ctm::ctmno] && contractIsOpen());
    const Query lines = withItemLines(open.where(billedDays.holds(criteria, rent::datadate)).orderBy({rent::datadate}));
    Rows earlier, rows;
    // Both sets are read in one snapshot, so a change saved between the two queries cannot show in
    // only one of them.
    context.db().snapshot([&] {
        earlier = context.db().rows(open.where(rent::datadate < criteria[billedDays.first]));
        rows = context.db().rows(lines);
    });
    // Has to come before the sums below, which would otherwise count a contract once for each of
    // its item lines.
    keepAmountsOnLastLines(rows);

    const int decimals = context.settings.decimals().amount;
    const Sums prior = sumsOf(earlier, decimals);
    Row values = namedValues(criteria, customer, prior, sumsOf(rows, decimals));
    // Added only after the period has been summed, so the carried balance is not counted in it.
    // Earlier contracts of 500 with 450 paid and 50 discount cancel out and add no row.
    if (prior.total != prior.paid + prior.discount) {
        rows.push_back(priorBalanceRow(lines, prior));
        sortBy(rows, {rent::tradeno});
    }
    return {"rpctmdel", rows, values.put(textField("cPmark"), statementMark(context.settings))};
}

} // namespace kevra
