/*
 * Recomputes an item's cost by taking old lines out of its stock value and working new ones in.
 * Each call changes the running cost and quantity, so the order of calls matters, and result() is
 * read last.
 */
#include "purchasing/rules/average_cost.h"

#include "purchasing/rules/purchase_totals.h"
#include "schema/tables.h"

namespace kevra {

AverageCost::AverageCost(const Row& item, const Decimals& decimals)
    : m_decimals(decimals), m_costBefore(item[goods::cost]), m_cost(m_costBefore), m_quantity(item[goods::quantity])
{
}

void AverageCost::takeOut(const Row& header, const Row& line)
{
    const Decimal quantity = line[ipitem::tradeqty];
    const Decimal value = valueOf(header, line);
    // 10 on hand at 5, less 4 worth 24, leaves 6 at (50 - 24) / 6 = 4.3333, before rounding.
    const Decimal left = m_quantity - quantity;
    // The test adds the line to a stock that holds it already. Stored costs were made that way.
    if (!left.isZero() && (m_cost * (m_quantity + quantity)).rounded(m_decimals.price) >= value)
        m_cost = ((m_cost * m_quantity - value) / left).rounded(m_decimals.price);
    m_quantity = left;
}

void AverageCost::workIn(const Row& header, const Row& line)
{
    const Decimal value = (m_quantity * m_cost).rounded(m_decimals.price) + valueOf(header, line);
    m_quantity += line[ipitem::tradeqty];
    const Decimal onHand = m_quantity.rounded(m_decimals.quantity);
    // The quantity has grown already, so the next line counts this one even where the cost stays.
    if (value.isNegative() || onHand <= 0)
        return;
    if (const Decimal average = (value / onHand).rounded(m_decimals.price); !average.isZero())
        m_cost = average;
}

/// In local currency and without tax.
Decimal AverageCost::valueOf(const Row& header, const Row& line) const
{
    const Decimal value = line[ipitem::tradeqty] * line[ipitem::saleprice] * exchangeRate(header);
    return (pricesIncludeTax(header) ? withoutTax(value) : value).rounded(m_decimals.price);
}

} // namespace kevra
