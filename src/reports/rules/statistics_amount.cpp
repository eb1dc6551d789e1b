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

Decimal StatisticsAmount::ofLine(const Row& line) const
{
    const Decimal amount = line[rentitem::rentqty] * line[rentitem::saleprice] * exchangeRate(line);
    const auto tax = TaxKind(line[rent::taxmark]);
    if (m_includesTax)
        return (tax == TaxKind::Triplicate ? withTax(amount) : amount).rounded(m_decimals);
    return (tax == TaxKind::Duplicate ? withoutTax(amount) : amount).rounded(m_decimals);
}

Decimal StatisticsAmount::ofContract(const Row& contract) const
{
    const Decimal amount = contract[rent::tamount] * exchangeRate(contract);
    const auto tax = TaxKind(contract[rent::taxmark]);
    const bool holdsTax = tax == TaxKind::Triplicate || tax == TaxKind::Duplicate;
    return (holdsTax && !m_includesTax ? withoutTax(amount) : amount).rounded(m_decimals);
}

} // namespace kevra
