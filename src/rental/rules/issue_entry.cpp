/*
 * Fills an issue that is being entered with lines drawn from stored contract lines, and works out
 * how much of a contract line can still be issued. Both bring-in functions build their lines with
 * issueLineFor() and swap them in through replaceLines(), which numbers them and hands out keys.
 * The two follow functions bring a single line back in step with its contract, one starting from
 * the key and the other from the item. Changes stay in the rows that the caller passes in.
 */
#include "rental/rules/issue_entry.h"

#include "rental/rules/issue_posting.h"
#include "rental/rules/line_totals.h"
#include "schema/tables.h"

namespace kevra {

namespace {

// A line is open while the two quantities differ, in either direction.
Query openLines()
{
    return from(rentitem::table).where(rentitem::tradeqty != rentitem::brqty);
}

// An unknown number gives a blank contract, so callers copy its fields without a check and end up
// with empty values.
Row contractNumbered(Database& database, const QString& number)
{
    return database.find(rent::tradeno, number).value_or(Row(rent::table));
}

/// Returns may point at the keys of a stored issue, so those are never handed out again.
void replaceLines(Row& issue, Lines& lines, Rows replacement)
{
    // A new issue has no stored lines, so its counter can go back to 0 at each replacement. A
    // stored issue keeps counting from its last key.
    if (issue.isNew())
        issue.set(rtoutp::imaxno, 0);
    lines.rows = std::move(replacement);
    lines.renumber(rtopitem::line_no);
    Issue::lineKeys.handOut(issue, lines);
}

} // namespace

// With 10 on the contract line and 4 issued, 6 are open.
Decimal openQuantity(const Row& contractLine)
{
    return contractLine[rentitem::tradeqty] - contractLine[rentitem::brqty];
}

// The item is part of the match: a line with the right number and key but another item is not
// found. followItem() relies on this to notice a link that no longer fits.
Row findContractLine(Database& database, const Row& issueLine)
{
    return database.first(from(rentitem::table).where(lineAt(rentitem::table, contractLineOf(issueLine))))
        .value_or(Row(rentitem::table));
}

// Example: the contract line has 10, of which 7 are issued, 4 of them by the stored lines of this
// issue. Open are 3, and 3 + 4 = 7 may be entered.
Decimal issuableQuantity(Database& database, const Row& issue, const Row& issueLine)
{
    const Row contractLine = findContractLine(database, issueLine);
    if (contractLine.isNew())
        return {};
    Decimal held;
    if (!issue.isNew()) {
        const auto& [contract, key, item] = contractLineOf(issueLine);
        // Reads the stored lines and not the entered ones, because only stored quantities are
        // counted in `brqty`. Several lines of the issue may take from the same contract line,
        // hence the sum.
        const Query stored = from(rtopitem::table)
                                 .select({rtopitem::tradeqty})
                                 .where(linesOfItem(rtopitem::table, issue[rtoutp::tradeno], item)
                                        && rtopitem::rtradeno == contract && rtopitem::rpkno == key);
        for (const Row& line : database.rows(stored))
            held += line[rtopitem::tradeqty];
    }
    return openQuantity(contractLine) + held;
}

// Number, key and item together form the link by which posting later finds the contract line, so
// all three must come from the same row.
Row issueLineFor(const Row& contract, const Row& contractLine, const Decimal& quantity)
{
    return Row(rtopitem::table, {{rtopitem::goodno, contractLine[rentitem::goodno]},
                                 {rtopitem::rtradeno, contractLine[rentitem::tradeno]},
                                 {rtopitem::rpkno, contractLine[rentitem::pkno]},
                                 {rtopitem::tradeqty, quantity},
                                 {rtopitem::stno, contract[rent::stno]},
                                 {rtopitem::pretdate, contract[rent::erdate]}});
}

void bringInContract(Database& database, Row& issue, Lines& lines, const QString& contract)
{
    const Rows open = database.rows(openLines().where(rentitem::tradeno == contract));
    // Without open lines the source stays blank even if the contract exists, and the copies below
    // then clear the header.
    const Row source = open.empty() ? Row(rent::table) : contractNumbered(database, contract);
    Rows brought;
    for (const Row& line : open)
        brought.push_back(issueLineFor(source, line, 0));
    replaceLines(issue, lines, std::move(brought));
    // Taken from the source and not from the argument, so a number that is unknown or has nothing
    // open does not stay in the header.
    issue.set(rtoutp::rtradeno, source[rent::tradeno]);
    issue.copy(source, {rtoutp::ctmno, rtoutp::addresss, rtoutp::tkindno, rtoutp::salesno, rtoutp::deptno});
}

Rows openContractLines(Database& database, const QString& customer)
{
    return database.rows(openLines().where(rentitem::ctmno == customer).orderBy({rentitem::tradeno}));
}

// The lines may come from different contracts, so each one looks up its own for store and due
// date. The header's contract and customer are left as they are.
void bringInContractLines(Database& database, Row& issue, Lines& lines, const Rows& contractLines)
{
    Rows brought;
    for (const Row& line : contractLines)
        brought.push_back(issueLineFor(contractNumbered(database, line[rentitem::tradeno]), line, openQuantity(line)));
    replaceLines(issue, lines, std::move(brought));
}

void followContractKey(Database& database, Row& issueLine)
{
    const QString number = issueLine[rtopitem::rtradeno];
    const Row contract = contractNumbered(database, number);
    // Leaves the item out of the match, since the item is what is being looked up.
    const Expr named = rentitem::tradeno == number && rentitem::pkno == issueLine[rtopitem::rpkno];
    issueLine.set(rtopitem::goodno, database.lookup(rentitem::goodno, named));
    issueLine.set(rtopitem::stno, contract[rent::stno]);
    issueLine.set(rtopitem::pretdate, contract[rent::erdate]);
}

void followItem(Database& database, Row& issueLine)
{
    const QString number = issueLine[rtopitem::rtradeno];
    // A link that already fits is kept. The contract may list the item on several lines, and a new
    // lookup could move the issue line to another of them.
    if (number.isEmpty() || !findContractLine(database, issueLine).isNew())
        return;
    const Expr sameItem = linesOfItem(rentitem::table, number, issueLine[rtopitem::goodno]);
    issueLine.set(rtopitem::rpkno, database.lookup(rentitem::pkno, sameItem));
}

} // namespace kevra
