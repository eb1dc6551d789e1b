/*
 * Stores and deletes contracts, and issues a stored one whole. Saving locks the contract, stores
 * its items, totals it from the stored lines, stores the instalments and writes the header last,
 * since the steps before it work on that same row. For lines that are new, what was issued,
 * returned or paid is counted from the other documents and not taken from the entry. Issuing
 * builds an issue from the stored contract and leaves the storing to that document's own
 * saveDocument.
 */
#include "rental/rules/contract_posting.h"

#include "rental/rules/contract_totals.h"
#include "rental/rules/issue_entry.h"
#include "rental/rules/issue_posting.h"
#include "rental/rules/line_totals.h"
#include "shell/numbering.h"
#include "stock/rules/document_store.h"

namespace kevra {

namespace {

// The copied columns repeat values of the contract's header on each line, so they have to exist
// under both tables.
const LineTable ItemLines{.number = rentitem::tradeno,
                          .position = rentitem::line_no,
                          .keys = Contract::itemKeys,
                          .copies = {rentitem::ctmno, rentitem::salesno, rentitem::brdate, rentitem::erdate}};

// Instalments keep the positions they were entered with, where item lines are numbered anew.
const LineTable Instalments{
    .number = rentitemd::tradeno,
    .position = rentitemd::line_no,
    .keys = Contract::instalmentKeys,
    .copies = {rentitemd::ctmno, rentitemd::salesno, rentitemd::curtype, rentitemd::exrate, rentitemd::datadate},
    .renumbered = false};

/// A line that is new or names another item is issued and returned as far as stored documents say: normally not at all.
void recountIssued(Database& database, const QString& contract, const LineChange& change)
{
    // When each line was already stored with the same item, its counts still hold, and the two
    // queries below are spared.
    if (std::ranges::all_of(change.after, [&](const Row& line) { return change.wasStored(line, {rentitem::goodno}); }))
        return;
    const Query issueLines = from(rtopitem::table).where(rtopitem::rtradeno == contract);
    LineTotals issued;
    const Rows issuedLines = database.rows(issueLines);
    for (const Row& line : issuedLines)
        issued.add(contractLineOf(line), line[rtopitem::tradeqty]);

    // A return line names the issue line it reverses, by document and key, and not the contract.
    // The join brings in the contract number and contract line key needed to count it.
    const Query returnLines =
        issueLines.join(rtobitem::table, rtobitem::otradeno == rtopitem::tradeno && rtobitem::opkno == rtopitem::pkno)
            .select({rtopitem::rtradeno, rtopitem::rpkno, rtobitem::goodno, rtobitem::tradeqty});
    LineTotals returned;
    // Returns count through the issue lines, so without those there is nothing to read.
    for (const Row& line : issuedLines.empty() ? Rows() : database.rows(returnLines))
        returned.add(contractLineOf(line, line), line[rtobitem::tradeqty]);

    for (Row line : change.after) {
        if (change.wasStored(line, {rentitem::goodno}))
            continue;
        // A line issued in lots of 4 and 6 with 3 returned gets brqty 10 and reqty 3. A line no
        // document names gets zero for both.
        line.set(rentitem::brqty, issued.of(linkTo(line))).set(rentitem::reqty, returned.of(linkTo(line)));
        if (line.isChanged())
            database.save(line);
    }
}

Rows storeItems(Database& database, Row& contract, Lines items)
{
    // Lines left without an item are dropped before storing, so they neither get a position nor
    // enter the totals.
    items.removeIf([](const Row& line) { return line[rentitem::goodno].isEmpty(); });
    const LineChange change = storeLines(database, ItemLines, contract, std::move(items));
    recountIssued(database, contract[rent::tradeno], change);
    return change.after;
}

struct Payments {
    int count = 0;
    Decimal total;
};

/// What receipts have paid on each instalment of the contract, by its key.
std::map<int, Payments> paymentsOf(Database& database, const QString& contract)
{
    // Names the computed count column; the same field is the alias in the query and the key for
    // reading the rows.
    const Field<int> count = intField("payments");
    const Query paid = from(recashtrd::table)
                           .where(recashtrd::tradeno == contract)
                           .groupBy({recashtrd::pkno})
                           .select({recashtrd::pkno, rowCount().as(count), sum(recashtrd::tpay).as(recashtrd::tpay)});
    std::map<int, Payments> payments;
    for (const Row& row : database.rows(paid))
        payments[row[recashtrd::pkno]] = {row[count], row[recashtrd::tpay]};
    return payments;
}

void storeInstalments(Database& database, Row& contract, Lines plan)
{
    plan.removeIf(
        [](const Row& line) { return line[rentitemd::line_no].isZero() || line[rentitemd::paynum].isEmpty(); });
    const LineChange change = storeLines(database, Instalments, contract, std::move(plan));
    // Lines are matched by row id, so an instalment whose number or amount was edited does not
    // count as removed.
    const auto isRemoved = [&](const Row& line) {
        return std::ranges::find(change.after, line.id(), &Row::id) == change.after.end();
    };
    // With no fields to compare, this asks only whether the line was stored before, whatever has
    // changed in it.
    const auto isAdded = [&](const Row& line) { return !change.wasStored(line, {}); };
    // Receipts matter only when an instalment has gone or come; other edits to the plan need no
    // look at them.
    if (std::ranges::none_of(change.before, isRemoved) && std::ranges::none_of(change.after, isAdded))
        return;
    // Every line, stored before or not, is stamped with the contract's number.
    const std::map<int, Payments> payments = paymentsOf(database, contract[rent::tradeno]);
    // An instalment that no receipt names answers a count of 0 and a total of 0.
    const auto paidOn = [&](const Row& line) {
        const auto found = payments.find(line[rentitemd::pkno]);
        return found == payments.end() ? Payments() : found->second;
    };
    for (const Row& line : change.before) {
        // The test is on the number of receipts and not on their total, so receipts that cancel
        // out to 0 still keep the instalment from being removed.
        if (isRemoved(line) && paidOn(line).count > 0)
            throw Refusal(QString("期別 %1 已有收款沖帳,不可刪除。").arg(line[rentitemd::paynum]), Refusal::Tone::Stop);
    }
    for (Row line : change.after) {
        // Only added lines take their paid amount from the receipts; lines stored before keep the
        // one they have. An added line is written again only if that changes it.
        if (isAdded(line) && line.set(rentitemd::moneypay, paidOn(line).total).isChanged())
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

Row saveDocument(Posting& posting, const Contract& entry)
{
    // The number is the key for the lock and for both sets of lines, so it is required before
    // anything is touched.
    if (entry.header[rent::tradeno].isEmpty())
        throw Refusal("租賃單號不可為空白，請確認。");
    Database& database = posting.db();
    Row contract = posting.lockForSave(rent::tradeno, entry.header);
    const Rows stored = storeItems(database, contract, entry.items);
    // Totals come from the lines as stored, not as entered, so that dropped lines do not count.
    totalContract(contract, stored, posting.settings());
    storeInstalments(database, contract, entry.instalments);
    return database.save(contract);
}

void deleteDocument(Posting& posting, const Contract& entry)
{
    const QString number = entry.header[rent::tradeno];
    // A contract that is no longer stored is passed over without a refusal. Otherwise its lines go
    // first and the header last, all under the lock.
    if (const std::optional<Row> contract = posting.lock(rent::tradeno, number)) {
        removeLines(posting.db(), ItemLines, number);
        removeLines(posting.db(), Instalments, number);
        posting.db().remove(*contract);
    }
}

Row issueWholeContract(Context& context, const QString& number)
{
    // The number is taken here without anybody to type one, which only automatic numbering allows.
    const Numbering numbering = issueNumbering(context.settings);
    if (!numbering.isAutomatic())
        throw Refusal("收費單號不可為自行輸入");
    // Also beforehand, so that a refusal uses up no number.
    checkWholeIssue(context.db(), number);
    const Row blank(
        rtoutp::table,
        {{rtoutp::tradeno, numbering.take(context)}, {rtoutp::rtradeno, number}, {rtoutp::datadate, context.today()}});

    return post(context, [&](Posting& posting) {
        // The issue is new, so holding the contract first keeps to the order.
        const Row contract = posting.lock(rent::tradeno, number).value_or(Row(rent::table));
        Issue issue{blank};
        // Checked again under the lock, because the contract may have been issued or changed since
        // the first check. The lines issued are those read here, each with its full tradeqty.
        for (const Row& item : checkWholeIssue(posting.db(), number))
            issue.lines.rows.push_back(issueLineFor(contract, item, item[rentitem::tradeqty]));
        issue.header.copy(contract, {rtoutp::ctmno, rtoutp::addresss, rtoutp::salesno, rtoutp::deptno, rtoutp::remark,
                                     rtoutp::buyout});
        return saveDocument(posting, issue);
    });
}

} // namespace kevra
