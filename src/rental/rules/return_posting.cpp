#include "rental/rules/return_posting.h"

#include "rental/rules/document_store.h"
#include "rental/rules/line_totals.h"
#include "schema/tables.h"
#include "stock/rules/stock_ledger.h"

namespace kevra {

namespace {

const LineTable ReturnLines{.number = rtobitem::tradeno,
                            .position = rtobitem::line_no,
                            .key = rtobitem::pkno,
                            .counter = rtoutpb::imaxno,
                            .copies = {rtobitem::ctmno, rtobitem::salesno, rtobitem::deptno},
                            .keysRestart = true};

void postToIssues(Database& database, const LineChange& change)
{
    LineTotals returned;
    for (const Row& line : change.before)
        returned.add(issueLineOf(line), -line[rtobitem::tradeqty]);
    for (const Row& line : change.after)
        returned.add(issueLineOf(line), line[rtobitem::tradeqty]);
    lockHeaders(database, rtoutp::tradeno, returned.documents());
    returned.post(database, rtopitem::retqty);
}

/// The issues are locked by now, so the links read from their lines hold.
void postToContracts(Database& database, const LineChange& change)
{
    // The issue lines that the return's lines point at, read at once; the first in stored order, as findIssueLine()
    // reads it.
    std::set<Value> issues;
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
        if (issueLine != issueLines.end())
            returned.add(contractLineOf(line, issueLine->second), quantity);
    };
    for (const Row& line : change.before)
        add(line, -line[rtobitem::tradeqty]);
    for (const Row& line : change.after)
        add(line, line[rtobitem::tradeqty]);
    lockHeaders(database, rent::tradeno, returned.documents());
    returned.post(database, rentitem::reqty);
}

void post(Database& database, const LineChange& change)
{
    postToIssues(database, change);
    postToContracts(database, change);

    StockLedger stock;
    for (const Row& line : change.before)
        stock.undo(line[rtobitem::goodno], line[rtobitem::stno], line[rtobitem::tradeqty]);
    for (const Row& line : change.after)
        stock.apply(line[rtobitem::goodno], line[rtobitem::stno], line[rtobitem::tradeqty]);
    stock.post(database);
}

/// An issue refuses to drop or change a line that a return points at, so it must see the return's lines: the issues
/// are held before they are written.
void lockIssues(Database& database, const QString& number, const Lines& lines)
{
    std::set<QString> issues;
    for (const Row& line : database.rows(ReturnLines.of(number)))
        issues.insert(line[rtobitem::otradeno]);
    for (const Row& line : lines)
        issues.insert(line[rtobitem::otradeno]);
    lockHeaders(database, rtoutp::tradeno, issues);
}

Lines prepared(Lines lines)
{
    lines.removeIf(
        [](const Row& line) { return line[rtobitem::goodno].isEmpty() || line[rtobitem::tradeqty].isZero(); });
    return lines;
}

} // namespace

Row saveReturn(Database& database, const Row& header, const Lines& lines)
{
    if (header[rtoutpb::tradeno].isEmpty())
        throw Refusal("歸還單號不可為空白，請確認。");
    return database.transaction([&] {
        Row document = lockedForSave(database, rtoutpb::tradeno, header);
        lockIssues(database, document[rtoutpb::tradeno], lines);
        post(database, storeLines(database, ReturnLines, document, prepared(lines)));
        return database.save(document);
    });
}

void deleteReturn(Database& database, const QString& number)
{
    database.transaction([&] {
        if (const std::optional<Row> document = lockHeader(database, rtoutpb::tradeno, number)) {
            lockIssues(database, number, Lines(rtobitem::table));
            post(database, {.before = removeLines(database, ReturnLines, number)});
            database.remove(*document);
        }
    });
}

std::optional<Row> findIssueLine(Database& database, const Row& returnLine)
{
    return database.first(from(rtopitem::table)
                              .where(rtopitem::tradeno == returnLine[rtobitem::otradeno]
                                     && rtopitem::pkno == returnLine[rtobitem::opkno]));
}

} // namespace kevra
