/*
 * Computes the amounts in a document's header from its lines, and the conversions for tax and
 * currency that prices need. The subtotal comes first, since tax and total are derived from it.
 * Rows of purchase returns are read through the fields of goods received.
 */
#include "purchasing/rules/purchase_totals.h"

#include "purchasing/rules/purchase_settings.h"
#include "rental/rules/contract_totals.h"
#include "schema/tables.h"

namespace kevra {

Decimal exchangeRate(const Row& header)
{
    return exchangeRate(header[inp::exrate]);
}

Decimal exchangeRate(const Decimal& typed)
{
    // The rate is used as a divisor elsewhere, so 0 must not get through.
    return typed.isZero() ? 1 : typed;
}

bool pricesIncludeTax(const Row& header)
{
    return TaxKind(header[inp::taxmark]) == TaxKind::Duplicate;
}

Decimal withoutTax(const Decimal& amount)
{
    // The rate is fixed at 5 percent: 105 becomes 100.
    return amount / 1.05_d;
}

Decimal purchaseLineAmount(const Row& line, const Decimals& decimals)
{
    return (line[ipitem::tradeqty] * line[ipitem::saleprice]).rounded(decimals.amount);
}

void updateSubtotal(Row& header, const Rows& lines, const Settings& settings)
{
    const Decimals decimals = settings.decimals();
    Decimal amount;
    // Each line is rounded before it is added: without decimals, two lines of 1.4 make 2, not 3.
    for (const Row& line : lines)
        amount += purchaseLineAmount(line, decimals);
    header.set(inp::amount, amount);
}

void addUpLines(Row& header, const Rows& lines, const Settings& settings)
{
    updateSubtotal(header, lines, settings);
    // A typed tax is the clerk's until the save, which puts the rate in only where it is still 0.
    if (purchaseTaxIsTyped(settings))
        updateTotal(header);
    else
        updateTax(header, settings);
}

void updateTax(Row& header, const Settings& settings)
{
    recalculateTax(header, RentalSettings(settings).taxOnTotalling());
}

void updateTotal(Row& header)
{
    header.set(inp::tamount, header[inp::amount] + header[inp::tax]);
}

void applyTaxRate(Row& header, const Decimal& percent)
{
    // The total is worked out after the tax is set: 5 percent on 2000 gives 100 and 2100.
    updateTotal(header.set(inp::tax, header[inp::amount] * percent / 100));
}

void separateTax(Row& header, Rows& lines, const Settings& settings)
{
    updateSubtotal(header, lines, settings);
    // The old subtotal is kept as the total, and the tax is the difference, so rounded prices
    // cannot shift what is owed: 2 at 105 become 2 at 100, with 200 net, 10 tax and 210 in total.
    const Decimal withTax = header[inp::amount];
    for (Row& line : lines)
        line.set(ipitem::saleprice, withoutTax(line[ipitem::saleprice]).rounded(settings.decimals().price));
    updateSubtotal(header, lines, settings);
    header.set(inp::tax, withTax - header[inp::amount]).set(inp::tamount, withTax);
    header.set(inp::taxmark, int(TaxKind::Triplicate));
}

} // namespace kevra
