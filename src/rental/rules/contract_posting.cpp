#include "rental/rules/contract_posting.h"

#include "rental/rules/contract_totals.h"
#include "rental/rules/document_store.h"
#include "rental/rules/issue_entry.h"
#include "rental/rules/issue_posting.h"
#include "rental/rules/line_totals.h"
#include "schema/tables.h"
#include "shell/numbering.h"

namespace kevra {

namespace {

const LineTable ItemLines{.number = rentitem::tradeno,
                          .position = rentitem::line_no,
                          .key = rentitem::pkno,
                          .counter = rent::imaxno,
                          .copies = {rentitem::ctmno, rentitem::salesno, rentitem::brdate, rentitem::erdate}};

const LineTable Instalments{
    .number = rentitemd::tradeno,
    .position = rentitemd::line_no,
    .key = rentitemd::pkno,
    .counter = rent::imaxno2,
    .copies = {rentitemd::ctmno, rentitemd::salesno, rentitemd::curtype, rentitemd::exrate, rentitemd::datadate},
    .renumbered = false};

/// A line that is new or names another item is issued and returned as far as stored documents say: normally not at all.
void recountIssued(Database& database, const QString& contract, const LineChange& change)
{
    const Query issueLines = from(rtopitem::table).where(rtopitem::rtradeno == contract);
    LineTotals issued;
    for (const Row& line : database.rows(issueLines))
        issued.add(contractLineOf(line), line[rtopitem::tradeqty]);

    const Query returnLines =
        issueLines.join(rtobitem::table, rtobitem::otradeno == rtopitem::tradeno && rtobitem::opkno == rtopitem::pkno)
            .select({rtopitem::rtradeno, rtopitem::rpkno, rtobitem::goodno, rtobitem::tradeqty});
    LineTotals returned;
    for (const Row& line : database.rows(returnLines))
        returned.add(contractLineOf(line, line), line[rtobitem::tradeqty]);

    for (Row line : change.after) {
        if (change.wasStored(line, {rentitem::goodno}))
            continue;
        line.set(rentitem::brqty, issued.of(linkTo(line))).set(rentitem::reqty, returned.of(linkTo(line)));
        if (line.isChanged())
            database.save(line);
    }
}

Rows storeItems(Database& database, Row& contract, Lines items)
{
    items.removeIf([](const Row& line) { return line[rentitem::goodno].isEmpty(); });
    const LineChange change = storeLines(database, ItemLines, contract, std::move(items));
    recountIssued(database, contract[rent::tradeno], change);
    return change.after;
}

Query paymentsOf(const Row& instalment)
{
    return from(recashtrd::table)
        .where(recashtrd::tradeno == instalment[rentitemd::tradeno] && recashtrd::pkno == instalment[rentitemd::pkno]);
}

void storeInstalments(Database& database, Row& contract, Lines plan)
{
    plan.removeIf(
        [](const Row& line) { return line[rentitemd::line_no].isZero() || line[rentitemd::paynum].isEmpty(); });
    const LineChange change = storeLines(database, Instalments, contract, std::move(plan));
    for (const Row& line : change.before) {
        const bool removed = std::ranges::find(change.after, line.id(), &Row::id) == change.after.end();
        if (removed && database.exists(paymentsOf(line)))
            throw Refusal(QString("期別 %1 已有收款沖帳,不可刪除。").arg(line[rentitemd::paynum]), Refusal::Tone::Stop);
    }
    for (Row line : change.after) {
        if (change.wasStored(line, {}))
            continue;
        if (line.setValue(rentitemd::moneypay, database.value(paymentsOf(line).select({sum(recashtrd::tpay)})))
                .isChanged())
            database.save(line);
    }
}

/// The lines to issue.
Rows checkWholeIssue(Database& database, const QString& contract)
{
    Rows items = database.rows(ItemLines.of(contract));
    if (items.empty())
        throw Refusal("明細無資料");
    if (database.exists(rtoutp::rtradeno, contract))
        throw Refusal("此單號已轉出庫，請確認");
    return items;
}

} // namespace

Row saveContract(Context& context, const Row& header, const Lines& items, const Lines& instalments)
{
    if (header[rent::tradeno].isEmpty())
        throw Refusal("租賃單號不可為空白，請確認。");
    Database& database = context.db();
    return database.transaction([&] {
        Row contract = lockedForSave(database, rent::tradeno, header);
        const Rows stored = storeItems(database, contract, items);
        totalContract(contract, stored, context.settings);
        storeInstalments(database, contract, instalments);
        return database.save(contract);
    });
}

void deleteContract(Database& database, const QString& number)
{
    database.transaction([&] {
        if (const std::optional<Row> contract = lockHeader(database, rent::tradeno, number)) {
            removeLines(database, ItemLines, number);
            removeLines(database, Instalments, number);
            database.remove(*contract);
        }
    });
}

Row issueWholeContract(Context& context, const QString& number)
{
    const Numbering numbering = issueNumbering(context.settings);
    if (!numbering.isAutomatic())
        throw Refusal("收費單號不可為自行輸入");
    Database& database = context.db();
    // Also beforehand, so that a refusal uses up no number.
    checkWholeIssue(database, number);
    const Row blank(
        rtoutp::table,
        {{rtoutp::tradeno, numbering.take(context)}, {rtoutp::rtradeno, number}, {rtoutp::datadate, context.today()}});

    return database.transaction([&] {
        const Row contract = lockHeader(database, rent::tradeno, number).value_or(Row(rent::table));
        Lines lines(rtopitem::table);
        for (const Row& item : checkWholeIssue(database, number))
            lines.rows.push_back(issueLineFor(contract, item, item[rentitem::tradeqty]));
        Row issue = blank;
        issue.copy(contract,
                   {rtoutp::ctmno, rtoutp::addresss, rtoutp::salesno, rtoutp::deptno, rtoutp::remark, rtoutp::buyout});
        return saveIssue(database, issue, lines);
    });
}

} // namespace kevra
