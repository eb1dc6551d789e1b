#include "reports/rules/statistics_amount.h"

#include "purchasing/rules/purchase_totals.h"
#include "rental/rules/rental_settings.h"
#include "schema/tables.h"

namespace kevra {

namespace {

bool statisticsIncludeTax(const Settings& settings)
{
    return !settings.is(pos::statisticsIncludeTax, u"0");
}

Decimal withTax(const Decimal& amount)
{
    return amount * 1.05_d;
}

} // namespace

StatisticsAmount::StatisticsAmount(const Settings& settings)
    : m_includesTax(statisticsIncludeTax(settings)), m_decimals(settings.decimals().amount)
{
}

Decimal StatisticsAmount::ofLine(const Decimal& quantity, const Decimal& price, const Decimal& exrate,
                                 TaxKind tax) const
{
    const Decimal amount = quantity * price * exchangeRate(exrate);
    if (m_includesTax)
        return (tax == TaxKind::Triplicate ? withTax(amount) : amount).rounded(m_decimals);
    return (tax == TaxKind::Duplicate ? withoutTax(amount) : amount).rounded(m_decimals);
}

Decimal StatisticsAmount::ofContract(const Decimal& amount, const Decimal& exrate, TaxKind tax) const
{
    const bool holdsTax = tax == TaxKind::Triplicate || tax == TaxKind::Duplicate;
    const Decimal local = amount * exchangeRate(exrate);
    return (holdsTax && !m_includesTax ? withoutTax(local) : local).rounded(m_decimals);
}

} // namespace kevra
