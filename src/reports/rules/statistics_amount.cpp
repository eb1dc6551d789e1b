/*
 * Brings amounts to local currency and to one treatment of tax, fixed when the object is made.
 * Each calculation exists twice, on Decimal values and as an Expr for the database, and a change
 * to one must be made to the other or the two will disagree. Rounding comes last in each.
 */
#include "reports/rules/statistics_amount.h"

#include "purchasing/rules/purchase_totals.h"
#include "rental/rules/rental_settings.h"
#include "schema/tables.h"

namespace kevra {

namespace {

bool statisticsIncludeTax(const Settings& settings)
{
    // Only the value 0 turns tax off; any other leaves it on.
    return !settings.is(pos::statisticsIncludeTax, u"0");
}

Decimal withTax(const Decimal& amount)
{
    return amount * 1.05_d;
}

Expr localOf(const Expr& amount, const Expr& exrate)
{
    // A rate of 0 counts as 1, otherwise the amount would vanish.
    return exactProduct(amount, when(exrate == 0, Expr(1), exrate));
}

Expr isTax(const Expr& tax, TaxKind kind)
{
    return tax == int(kind);
}

} // namespace

StatisticsAmount::StatisticsAmount(const Settings& settings)
    : m_includesTax(statisticsIncludeTax(settings)), m_decimals(settings.decimals().amount)
{
}

Decimal StatisticsAmount::ofLine(const Decimal& quantity, const Decimal& price, const Decimal& exrate,
                                 TaxKind tax) const
{
    // Duplicate prices already hold the tax and Triplicate prices do not. At rate 1, 2 times 525
    // is 1050: with tax, Duplicate stays 1050 and Triplicate becomes 1102.5; without, Duplicate
    // becomes 1000 and Triplicate stays 1050.
    const Decimal amount = quantity * price * exchangeRate(exrate);
    if (m_includesTax)
        return (tax == TaxKind::Triplicate ? withTax(amount) : amount).rounded(m_decimals);
    return (tax == TaxKind::Duplicate ? withoutTax(amount) : amount).rounded(m_decimals);
}

Decimal StatisticsAmount::ofContract(const Decimal& amount, const Decimal& exrate, TaxKind tax) const
{
    // A contract's amount holds the tax under both kinds, so tax is only ever taken out, never
    // added.
    const bool holdsTax = tax == TaxKind::Triplicate || tax == TaxKind::Duplicate;
    const Decimal local = amount * exchangeRate(exrate);
    return (holdsTax && !m_includesTax ? withoutTax(local) : local).rounded(m_decimals);
}

Expr StatisticsAmount::ofLine(const Expr& quantity, const Expr& price, const Expr& exrate, const Expr& tax) const
{
    const Expr amount = localOf(exactProduct(quantity, price), exrate);
    if (m_includesTax)
        return roundedTo(when(isTax(tax, TaxKind::Triplicate), exactProduct(amount, 1.05_d), amount), m_decimals);
    return roundedTo(when(isTax(tax, TaxKind::Duplicate), exactQuotient(amount, 1.05_d), amount), m_decimals);
}

Expr StatisticsAmount::ofContract(const Expr& amount, const Expr& exrate, const Expr& tax) const
{
    const Expr local = localOf(amount, exrate);
    if (m_includesTax)
        return roundedTo(local, m_decimals);
    const Expr holdsTax = isTax(tax, TaxKind::Triplicate) || isTax(tax, TaxKind::Duplicate);
    return roundedTo(when(holdsTax, exactQuotient(local, 1.05_d), local), m_decimals);
}

} // namespace kevra
