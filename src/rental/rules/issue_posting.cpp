/*
 * Saves and deletes issues and carries the difference between old and new lines into the contract
 * lines, the returned quantities and the stock. Both entry points lock the header, write or remove
 * the lines, and hand the resulting LineChange to post(). There every old line is taken out and
 * every new line put in, so a deletion is the same path with no new lines.
 */
#include "rental/rules/issue_posting.h"

#include "rental/rules/line_totals.h"
#include "schema/tables.h"
#include "stock/rules/document_store.h"
#include "stock/rules/stock_ledger.h"

namespace kevra {

namespace {

// `keysRestart` stays off because return lines keep these keys in `opkno`. A key used again would
// tie an old return to a different line.
const LineTable IssueLines{.number = rtopitem::tradeno,
                           .position = rtopitem::line_no,
                           .keys = Issue::lineKeys,
                           .copies = {rtopitem::ctmno, rtopitem::salesno, rtopitem::deptno}};

Rows returnLinesOf(Database& database, const QString& issue)
{
    return database.rows(from(rtobitem::table).where(rtobitem::otradeno == issue));
}

// The pointer leads into `lines` and holds only as long as they do; null when no line has the key.
const Row* lineWithKey(const Rows& lines, int key)
{
    const auto found = std::ranges::find(lines, key, [](const Row& line) { return line[rtopitem::pkno]; });
    return found == lines.end() ? nullptr : &*found;
}

void refuseBreakingReturns(const LineChange& change, const Rows& returns)
{
    for (const Row& returned : returns) {
        const Row* before = lineWithKey(change.before, returned[rtobitem::opkno]);
        const Row* after = lineWithKey(change.after, returned[rtobitem::opkno]);
        // Without an old line there is no link left to break. The compared link includes the item,
        // so a change of item is caught along with a change of contract or contract key.
        if (before && (!after || contractLineOf(*after) != contractLineOf(*before))) {
            // The lines are already written when this throws, so undoing them is left to the
            // surrounding transaction.
            throw Refusal(QString("品項 %1 已有歸還記錄(還貨單號 %2),不可刪除,也不可更改品項或租賃單。")
                              .arg((*before)[rtopitem::goodno], returned[rtobitem::tradeno]),
                          Refusal::Tone::Stop);
        }
    }
}

/// A line that is new or names another item has been returned as far as stored returns say: normally not at all.
void recountReturned(Database& database, const LineChange& change, const Rows& returns)
{
    // Sets the returned quantity outright instead of adding to it: stored returns of 2 and 3 for
    // the same line give 5. A line that kept its item is skipped, as its count is still right.
    LineTotals returned;
    for (const Row& line : returns)
        returned.add(issueLineOf(line), line[rtobitem::tradeqty]);
    for (Row line : change.after) {
        if (!change.wasStored(line, {rtopitem::goodno})
            && line.set(rtopitem::retqty, returned.of(linkTo(line))).isChanged())
            database.save(line);
    }
}

/// Returns whose issue line had vanished count for its contract line again once it is back.
LineTotals adoptedReturns(const LineChange& change, const Rows& returns)
{
    LineTotals adopted;
    for (const Row& returned : returns) {
        const Row* line = lineWithKey(change.after, returned[rtobitem::opkno]);
        // Only a key that is there now and was not before counts. For a line present on both
        // sides, the contract line already includes its returns.
        if (line && !lineWithKey(change.before, returned[rtobitem::opkno]))
            adopted.add(contractLineOf(returned, *line), returned[rtobitem::tradeqty]);
    }
    return adopted;
}

void post(Posting& posting, const QString& number, const LineChange& change)
{
    Database& database = posting.db();
    // The issue is held by now, and saving a return locks the issues it names before writing, so
    // no return can slip in after this read.
    const Rows returns = returnLinesOf(database, number);
    refuseBreakingReturns(change, returns);
    recountReturned(database, change, returns);

    LineTotals issued;
    StockLedger& stock = posting.stock();
    for (const Row& line : change.before) {
        // A line changed from 5 to 8 adds -5 and then 8, which raises the issued quantity by 3. If
        // it moved to another contract line, the old one loses 5 and the new one gains 8.
        issued.add(contractLineOf(line), -line[rtopitem::tradeqty]);
        // An issue takes goods out, so its stock quantity is negative. undo() gets the same sign
        // as apply() did for that line.
        stock.undo(line[rtopitem::goodno], line[rtopitem::stno], -line[rtopitem::tradeqty]);
    }
    for (const Row& line : change.after) {
        issued.add(contractLineOf(line), line[rtopitem::tradeqty]);
        stock.apply(line[rtopitem::goodno], line[rtopitem::stno], -line[rtopitem::tradeqty]);
    }
    // Names the contracts of old and new lines alike. This also covers the adopted returns below,
    // whose contract lines are reached through new lines.
    posting.lock(rent::tradeno, issued.documents());
    issued.post(database, rentitem::brqty);
    adoptedReturns(change, returns).post(database, rentitem::reqty);
}

// Lines without an item are dropped, and a line that names no contract takes the header's.
Lines prepared(Lines lines, const QString& contract)
{
    lines.removeIf([](const Row& line) { return line[rtopitem::goodno].isEmpty(); });
    for (Row& line : lines) {
        if (line[rtopitem::rtradeno].isEmpty())
            line.set(rtopitem::rtradeno, contract);
    }
    return lines;
}

} // namespace

Row saveDocument(Posting& posting, const Issue& entry)
{
    if (entry.header[rtoutp::tradeno].isEmpty())
        throw Refusal("出借單號不可為空白，請確認。");
    Database& database = posting.db();
    Row issue = posting.lockForSave(rtoutp::tradeno, entry.header);
    const QString contract = issue[rtoutp::rtradeno];
    const LineChange change = storeLines(database, IssueLines, issue, prepared(entry.lines, contract));
    // The header names a contract only while all lines share it. Lines from two contracts leave it
    // empty; each line still keeps its own number.
    if (std::ranges::any_of(change.after, [&](const Row& line) { return line[rtopitem::rtradeno] != contract; }))
        issue.set(rtoutp::rtradeno, {});
    post(posting, issue[rtoutp::tradeno], change);
    // Saved last, because storeLines() may have raised the key counter and the contract number may
    // just have been cleared.
    return database.save(issue);
}

void deleteDocument(Posting& posting, const Issue& entry)
{
    const QString number = entry.header[rtoutp::tradeno];
    // If the issue is already gone, there is nothing to take back and the call ends quietly.
    if (const std::optional<Row> issue = posting.lock(rtoutp::tradeno, number)) {
        post(posting, number, {.before = removeLines(posting.db(), IssueLines, number)});
        posting.db().remove(*issue);
    }
}

} // namespace kevra
