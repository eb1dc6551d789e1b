/*
 * Saves and deletes returns and carries the change in their lines into the issue lines, the
 * contract lines and the stock. The return is locked first, then its issues, and only then are
 * lines written or removed. post() settles the issues before the contracts, because a return line
 * reaches its contract only through the issue line it points at. A deletion runs the same way with
 * no new lines.
 */
#include "rental/rules/return_posting.h"

#include "rental/rules/line_totals.h"
#include "schema/tables.h"
#include "stock/rules/document_store.h"
#include "stock/rules/stock_ledger.h"

namespace kevra {

namespace {

const LineTable ReturnLines{.number = rtobitem::tradeno,
                            .position = rtobitem::line_no,
                            .keys = RentalReturn::lineKeys,
                            .copies = {rtobitem::ctmno, rtobitem::salesno, rtobitem::deptno},
                            .keysRestart = true};

void postToIssues(Posting& posting, const LineChange& change)
{
    LineTotals returned;
    // Old quantities go in negative and new ones positive: a line changed from 3 to 5 raises the
    // returned quantity of its issue line by 2.
    for (const Row& line : change.before)
        returned.add(issueLineOf(line), -line[rtobitem::tradeqty]);
    for (const Row& line : change.after)
        returned.add(issueLineOf(line), line[rtobitem::tradeqty]);
    posting.lock(rtoutp::tradeno, returned.documents());
    returned.post(posting.db(), rtopitem::retqty);
}

/// The issues are locked by now, so the links read from their lines hold.
void postToContracts(Posting& posting, const LineChange& change)
{
    Database& database = posting.db();
    // The issue lines that the return's lines point at, read at once; the first in stored order, as findIssueLine()
    // reads it.
    std::set<Value> issues;
    // Both sides are needed: a line that moved to another issue must be taken off the contract
    // line behind the old one too.
    for (const Rows* lines : {&change.before, &change.after}) {
        for (const Row& line : *lines)
            issues.insert(line[rtobitem::otradeno]);
    }
    std::map<std::pair<QString, int>, Row> issueLines;
    if (!issues.empty()) {
        for (Row& line :
             database.rows(from(rtopitem::table).where(isOneOf(rtopitem::tradeno, {issues.begin(), issues.end()}))))
            issueLines.try_emplace({line[rtopitem::tradeno], line[rtopitem::pkno]}, std::move(line));
    }
    LineTotals returned;
    const auto add = [&](const Row& line, const Decimal& quantity) {
        const auto issueLine = issueLines.find({line[rtobitem::otradeno], line[rtobitem::opkno]});
        // A return line whose issue line is gone moves nothing on a contract. adoptedReturns() in
        // the issue posting makes up for it once that line is back.
        if (issueLine != issueLines.end())
            returned.add(contractLineOf(line, issueLine->second), quantity);
    };
    for (const Row& line : change.before)
        add(line, -line[rtobitem::tradeqty]);
    for (const Row& line : change.after)
        add(line, line[rtobitem::tradeqty]);
    posting.lock(rent::tradeno, returned.documents());
    returned.post(database, rentitem::reqty);
}

void post(Posting& posting, const LineChange& change)
{
    postToIssues(posting, change);
    postToContracts(posting, change);

    StockLedger& stock = posting.stock();
    // A return brings goods in, so its quantities are positive here, where an issue's are
    // negative.
    for (const Row& line : change.before)
        stock.undo(line[rtobitem::goodno], line[rtobitem::stno], line[rtobitem::tradeqty]);
    for (const Row& line : change.after)
        stock.apply(line[rtobitem::goodno], line[rtobitem::stno], line[rtobitem::tradeqty]);
}

/// An issue refuses to drop or change a line that a return points at, so it must see the return's lines: the issues
/// are held before they are written.
void lockIssues(Posting& posting, const QString& number, const Lines& lines)
{
    // Gathers the issues of the stored lines as well as the entered ones, since a line that is
    // dropped or moved also changes the issue it leaves.
    std::set<QString> issues;
    for (const Row& line : posting.db().rows(ReturnLines.of(number)))
        issues.insert(line[rtobitem::otradeno]);
    for (const Row& line : lines)
        issues.insert(line[rtobitem::otradeno]);
    posting.lock(rtoutp::tradeno, issues);
}

Lines prepared(Lines lines)
{
    // Lines without a quantity are dropped along with blank ones, so what bringInIssue() offered
    // and nobody filled in is not stored.
    lines.removeIf(
        [](const Row& line) { return line[rtobitem::goodno].isEmpty() || line[rtobitem::tradeqty].isZero(); });
    return lines;
}

} // namespace

Row saveDocument(Posting& posting, const RentalReturn& entry)
{
    if (entry.header[rtoutpb::tradeno].isEmpty())
        throw Refusal("歸還單號不可為空白，請確認。");
    Row document = posting.lockForSave(rtoutpb::tradeno, entry.header);
    // Must come before storeLines(): an issue saved in between would not see the new return lines
    // and could drop a line they point at.
    lockIssues(posting, document[rtoutpb::tradeno], entry.lines);
    post(posting, storeLines(posting.db(), ReturnLines, document, prepared(entry.lines)));
    // Saved after the lines, because storeLines() raises the key counter in this header.
    return posting.db().save(document);
}

void deleteDocument(Posting& posting, const RentalReturn& entry)
{
    const QString number = entry.header[rtoutpb::tradeno];
    // A return that is already gone is passed over without posting anything.
    if (const std::optional<Row> document = posting.lock(rtoutpb::tradeno, number)) {
        // Nothing is entered on a deletion, so the stored lines alone name the issues.
        lockIssues(posting, number, Lines(rtobitem::table));
        post(posting, {.before = removeLines(posting.db(), ReturnLines, number)});
        posting.db().remove(*document);
    }
}

// Goes by number and key alone, without the item, just as postToContracts() looks up its issue
// lines.
std::optional<Row> findIssueLine(Database& database, const Row& returnLine)
{
    return database.first(from(rtopitem::table)
                              .where(rtopitem::tradeno == returnLine[rtobitem::otradeno]
                                     && rtopitem::pkno == returnLine[rtobitem::opkno]));
}

} // namespace kevra
