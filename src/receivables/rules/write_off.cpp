/*
 * Reads what contracts and instalments still owe and spreads a receipt's money over its lines.
 * Balances come from the database, while the lines are changed in memory and left for a later
 * save. In the automatic write-off, the receipt's total is recomputed first, the lines are
 * emptied, and spreadOver() then asks for one balance per line through a callback, so the
 * spreading itself needs no database.
 */
#include "receivables/rules/write_off.h"

#include "base/text.h"
#include "receivables/rules/payment_total.h"
#include "schema/tables.h"

namespace kevra {

namespace {

// The stored balance is already lowered by this receipt's earlier lines, so their `tpay` is added
// back. With 300 still owed after this receipt wrote off 200, the answer is 500.
Decimal balanceWithout(Database& database, const Row& receipt, const QString& contract)
{
    Decimal balance = balanceOf(database, contract);
    // Without the contract, balanceOf() gives 0, and adding the receipt's own lines would make up
    // a debt that nobody owes.
    if (!receipt.isNew() && database.exists(rent::tradeno, contract)) {
        const Expr ownLines = recashtra::cashino == receipt[recashin::cashino] && recashtra::tradeno == contract;
        balance += database.value(from(recashtra::table).select({sum(recashtra::tpay)}).where(ownLines)).number();
    }
    return balance;
}

} // namespace

Decimal getunpay(Context& context, const QString& customer)
{
    if (isBlank(customer))
        return {};
    const int decimals = context.settings.decimals().amount;
    Decimal unpaid;
    // Rounding comes before adding: at 0 decimals, two contracts owing 10.4 each give 20, not 21.
    context.db().each(from(rent::table).select({contractBalance()}).where(rent::ctmno == customer && contractIsOpen()),
                      [&](Row&& contract) { unpaid += contract.at(0).number().rounded(decimals); });
    return unpaid;
}

Expr instalmentBalance()
{
    return rentitemd::pamount - rentitemd::moneypay;
}

Decimal balanceOf(Database& database, const QString& contract)
{
    return database.value(from(rent::table).select({contractBalance()}).where(rent::tradeno == contract)).number();
}

Query unpaidContracts(const Row& receipt, QDate first, QDate last)
{
    Query contracts = from(rent::table).where(between(rent::datadate, first, last) && contractIsOpen());
    for (const Field<QString>& code : {rent::ctmno, rent::deptno, rent::salesno, rent::tkindno, rent::curtype})
        contracts = contracts.where(equalsUnlessBlank(code, receipt[code]));
    return contracts;
}

void bringInInstalments(Database& database, const Lines& contracts, Lines& instalments)
{
    instalments.rows.clear();
    // Grouped by contract number, so a contract that stands on two lines brings its instalments in
    // once.
    for (const Row& line : summedBy(contracts.rows, {recashtra::tradeno}, {})) {
        const Query open = from(rentitemd::table)
                               .where(rentitemd::tradeno == line[recashtra::tradeno] && instalmentBalance() != 0)
                               .orderBy({rentitemd::line_no});
        for (const Row& instalment : database.rows(open)) {
            instalments.append().copy(instalment,
                                      {recashtrd::line_no, recashtrd::tradeno, recashtrd::pkno, recashtrd::salcno});
        }
    }
}

void writeOffAutomatically(Database& database, Row& receipt, Lines& contracts)
{
    receiptSplit().recompute(receipt);
    contracts.removeIf([](const Row& line) { return line[recashtra::tradeno].isEmpty(); });
    // Both amounts are cleared beforehand because spreadOver() stops once the total runs out; the
    // lines after that point would otherwise keep their old amounts.
    contracts.stamp(recashtra::tdis, 0);
    contracts.stamp(recashtra::tpay, 0);

    spreadOver(contracts, receipt[recashin::dispay], receipt[recashin::totpay],
               [&](const QString& contract) { return balanceWithout(database, receipt, contract); });
}

// With a discount of 30, a total of 100 and balances of 50 and 80, the first line gets `tdis` 30
// and `tpay` 50. That leaves no discount and a total of 50, so the second line gets 0 and 50.
// `tpay` therefore contains the discount.
void spreadOver(Lines& lines, Decimal discountLeft, Decimal totalLeft,
                const std::function<Decimal(const QString&)>& owedOn)
{
    for (Row& line : lines) {
        const Decimal balance = owedOn(line[recashtra::tradeno]);
        const Decimal discount = std::min(discountLeft, balance);
        // A discount that covers the balance writes the contract off in full, without regard to
        // the total left.
        const Decimal writtenOff = discountLeft >= balance ? balance : std::min(totalLeft, balance);
        line.set(recashtra::tdis, discount).set(recashtra::tpay, writtenOff);
        discountLeft -= discount;
        totalLeft -= writtenOff;
        // Tested after the line is filled, so the first line is worked out even when the total is
        // 0.
        if (totalLeft <= 0)
            break;
    }
}

void refuseBelowZero(const Decimal& amount, const QString& named)
{
    if (amount.isNegative())
        throw Refusal(named + "不可為負數", Refusal::Tone::Stop);
}

Decimal roundedTotal(const Lines& lines, const Field<Decimal>& column, int decimals)
{
    Decimal sum;
    for (const Row& line : lines)
        sum += line[column].rounded(decimals);
    return sum;
}

} // namespace kevra
