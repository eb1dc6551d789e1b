#include "rental/rules/contract_totals.h"

#include "schema/tables.h"

namespace kevra {

Decimal lineAmount(const Row& line, const Decimals& decimals)
{
    return (line[rentitem::rentqty] * line[rentitem::saleprice]).rounded(decimals.amount);
}

Decimal contractAmount(const Rows& lines, const Decimals& decimals)
{
    Decimal amount;
    for (const Row& line : lines)
        amount += lineAmount(line, decimals);
    return amount;
}

void recalculateTax(Row& contract, TaxEntry entry)
{
    if (entry == TaxEntry::Computed || contract[rent::tax].isZero()) {
        // Invoices show tax in whole units, whatever the amount decimals.
        const bool addsTax = TaxKind(contract[rent::taxmark]) == TaxKind::Triplicate;
        contract.set(rent::tax, addsTax ? (contract[rent::amount] * 0.05_d).rounded(0) : Decimal());
    }
    contract.set(rent::tamount, contract[rent::amount] + contract[rent::tax]);
}

void totalContract(Row& contract, const Rows& lines, const Settings& settings)
{
    const Decimal amount = contractAmount(lines, settings.decimals());
    // Else saving a paid sale unchanged would leave it owing the difference of the roundings.
    const bool keepsTax = contract[rent::tkindno] == FrontDeskKind && amount == contract[rent::amount];
    contract.set(rent::amount, amount);
    recalculateTax(contract, keepsTax ? TaxEntry::Stands : RentalSettings(settings).taxOnTotalling());
}

QString taxName(TaxKind kind)
{
    return QStringList{"", "三聯", "二聯", "零稅"}.value(int(kind));
}

} // namespace kevra
