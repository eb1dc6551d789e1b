/*
 * Fills a return that is being entered from issue lines whose issued and returned quantities
 * differ. bringInIssue() builds its lines through bringInIssueLines() and then fills the header
 * from the issue, while bringInIssueLines() alone touches only the header's key counter.
 */
#include "rental/rules/return_entry.h"

#include "rental/rules/return_posting.h"

namespace kevra {

namespace {

Query unreturnedLines()
{
    return from(rtopitem::table).where(rtopitem::tradeqty != rtopitem::retqty);
}

} // namespace

void bringInIssue(Database& database, Row& header, Lines& lines)
{
    const QString number = header[rtoutpb::otradeno];
    bringInIssueLines(header, lines, database.rows(unreturnedLines().where(rtopitem::tradeno == number)));
    // Overwrites the unreturned quantities just filled in. Lines left at 0 are dropped when the
    // return is saved.
    lines.stamp(rtobitem::tradeqty, 0);

    const Row none(rtoutp::table);
    // With no lines, the blank issue clears the number and the copied fields below.
    const Row issue = lines.empty() ? none : database.find(rtoutp::tradeno, number).value_or(none);
    header.set(rtoutpb::otradeno, issue[rtoutp::tradeno]).set(rtoutpb::rem, {});
    header.copy(issue, {rtoutpb::ctmno, rtoutpb::tkindno, rtoutpb::salesno, rtoutpb::deptno});
}

Rows unreturnedIssueLines(Database& database, const QString& customer)
{
    return database.rows(unreturnedLines().where(rtopitem::ctmno == customer).orderBy({rtopitem::tradeno}));
}

void bringInIssueLines(Row& header, Lines& lines, const Rows& issueLines)
{
    lines.rows.clear();
    for (const Row& issued : issueLines) {
        lines.append()
            .set(rtobitem::goodno, issued[rtopitem::goodno])
            .set(rtobitem::otradeno, issued[rtopitem::tradeno])
            .set(rtobitem::opkno, issued[rtopitem::pkno])
            .set(rtobitem::tradeqty, issued[rtopitem::tradeqty] - issued[rtopitem::retqty]);
    }
    lines.renumber(rtobitem::line_no);
    // Keys start again even for a stored return, because nothing points at its lines.
    header.set(rtoutpb::imaxno, 0);
    RentalReturn::lineKeys.handOut(header, lines);
}

} // namespace kevra
