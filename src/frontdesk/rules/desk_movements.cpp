/*
 * Lists what a customer has still to receive or to give back, and stores chosen rows as one issue
 * or return. openMovementLines adds the offered quantity and a tick to each row it reads;
 * storeMovement takes such rows, draws a number, saves the document and then compares the stored
 * quantities with those the list had read. The rows have to come back with the fields of the
 * query, and without the unticked ones, because storeMovement does not look at the tick.
 */
#include "frontdesk/rules/desk_movements.h"

#include "rental/rules/issue_posting.h"
#include "rental/rules/return_posting.h"
#include "shell/numbering.h"

#include <map>

namespace kevra {

namespace {

// A line is open while brqty, the quantity issued so far, is below tradeqty. The dates bound the
// contract's date, not a date of the line.
Rows openContractLines(Database& database, const MovementCriteria& criteria)
{
    Expr wanted = rentitem::ctmno == criteria.customer && rent::datadate >= criteria.from
                  && rent::datadate <= criteria.to && rentitem::tradeqty > rentitem::brqty;
    if (!criteria.item.isEmpty())
        wanted = wanted && rentitem::goodno == criteria.item;
    // issueOf and refuseMovedMeanwhile read most of these fields later, so one dropped here would
    // be missing at the save. The store comes from the contract header.
    Rows rows =
        database.rows(from(rentitem::table)
                          .join(rent::table, rent::tradeno == rentitem::tradeno)
                          .select({rentitem::brdate, rentitem::erdate, rentitem::tradeno, rentitem::goodno,
                                   rentitem::tradeqty, rentitem::brqty, rentitem::pkno, rent::datadate, rent::stno})
                          .where(wanted)
                          .orderBy({rentitem::tradeno, rent::datadate}));
    // With 5 ordered and 2 issued, 3 are offered.
    for (Row& row : rows)
        row.put(dispatchedNow, row[rentitem::tradeqty] - row[rentitem::brqty]).put(ticked, 0);
    return rows;
}

// Mirrors openContractLines on the issue side, but the dates bound each line's expected return.
// The buy-out mark is in the issue header, hence the join.
Rows openIssueLines(Database& database, const MovementCriteria& criteria)
{
    // Buy-outs stay with the customer, so nothing of them comes back.
    Expr wanted = rtopitem::ctmno == criteria.customer && rtopitem::pretdate >= criteria.from
                  && rtopitem::pretdate <= criteria.to && rtopitem::tradeqty > rtopitem::retqty && rtoutp::buyout == 0;
    if (!criteria.item.isEmpty())
        wanted = wanted && rtopitem::goodno == criteria.item;
    Rows rows = database.rows(
        from(rtopitem::table)
            .join(rtoutp::table, rtoutp::tradeno == rtopitem::tradeno)
            .select({rtopitem::pretdate, rtopitem::tradeno, rtopitem::pkno, rtopitem::goodno, rtopitem::tradeqty,
                     rtopitem::retqty, rtopitem::rtradeno, rtopitem::rpkno, rtopitem::stno})
            .where(wanted)
            .orderBy({rtopitem::tradeno, rtopitem::pretdate}));
    // Of 4 issued with 1 returned, 3 are offered.
    for (Row& row : rows)
        row.put(returnedNow, row[rtopitem::tradeqty] - row[rtopitem::retqty]).put(ticked, 0);
    return rows;
}

/// The desk numbers by itself unless the setting says "1"; the rental pad reads the same position more strictly.
Numbering runningNumbers(const Settings& settings, const Position& mode, Numbering numbering, const QString& refusal)
{
    if (settings.is(mode, u"1"))
        throw Refusal(refusal);
    // Replaces the form that the numbering brought along, so that any setting other than "1" gives
    // a running number.
    numbering.form = Numbering::Form::Running;
    return numbering;
}

// Each line names its contract and line in rtradeno and rpkno, so one issue can cover several
// contracts. Staff and address come from the current sale, store and expected return date from the
// row.
Issue issueOf(Context& context, const Rows& rows, const QString& customer, const Row& sale, const QString& number)
{
    Issue issue{Row(rtoutp::table)};
    issue.header.set(rtoutp::tradeno, number)
        .set(rtoutp::ctmno, customer)
        .set(rtoutp::salesno, sale[rent::salesno])
        .set(rtoutp::addresss, sale[rent::addresss])
        .set(rtoutp::datadate, context.today());
    for (const Row& row : rows) {
        issue.lines.append()
            .set(rtopitem::rtradeno, row[rentitem::tradeno])
            .set(rtopitem::rpkno, row[rentitem::pkno])
            .set(rtopitem::goodno, row[rentitem::goodno])
            .set(rtopitem::tradeqty, row[dispatchedNow])
            .set(rtopitem::stno, row[rent::stno])
            .set(rtopitem::pretdate, row[rentitem::erdate]);
    }
    return issue;
}

// Here otradeno and opkno name the issue line that is given back, so one return can cover several
// issues.
RentalReturn returnOf(Context& context, const Rows& rows, const QString& customer, const Row& sale,
                      const QString& number)
{
    RentalReturn giveBack{Row(rtoutpb::table)};
    giveBack.header.set(rtoutpb::tradeno, number)
        .set(rtoutpb::ctmno, customer)
        .set(rtoutpb::salesno, sale[rent::salesno])
        .set(rtoutpb::datadate, context.today());
    for (const Row& row : rows) {
        giveBack.lines.append()
            .set(rtobitem::otradeno, row[rtopitem::tradeno])
            .set(rtobitem::opkno, row[rtopitem::pkno])
            .set(rtobitem::goodno, row[rtopitem::goodno])
            .set(rtobitem::tradeqty, row[returnedNow])
            .set(rtobitem::stno, row[rtopitem::stno]);
    }
    return giveBack;
}

/// The list was read before the save, so another till may have moved the same line since. The save has locked the
/// lines' documents and added its own quantities: unless a line now stands at what the list read plus those, it
/// refuses, and the transaction takes back everything.
void refuseMovedMeanwhile(Database& database, DeskMovement movement, const Rows& rows)
{
    const bool dispatch = movement == DeskMovement::Dispatch;
    const Field<QString>& document = dispatch ? rentitem::tradeno : rtopitem::tradeno;
    const Field<int>& line = dispatch ? rentitem::pkno : rtopitem::pkno;
    const Field<Decimal>& moved = dispatch ? rentitem::brqty : rtopitem::retqty;
    std::map<std::pair<QString, int>, Decimal> expected;
    for (const Row& row : rows) {
        // A row without the quantity moved so far gives nothing to compare with, so it is left
        // out.
        if (!row.has(moved))
            continue;
        // The quantity read enters once per line, however many rows name it: with 2 read and rows
        // moving 1 and 2, 5 is expected. Had another till moved 1 in between, the stored 6 would
        // be refused.
        const auto [sum, isNew] = expected.try_emplace({row[document], row[line]}, row[moved]);
        sum->second += row[movedQuantity(movement)];
    }
    for (const auto& [key, quantity] : expected) {
        const std::optional<Row> stored =
            database.first(from(*moved.table).select({moved}).where(document == key.first && line == key.second));
        if (stored && (*stored)[moved] != quantity) {
            throw Refusal(QString(dispatch ? "租賃單 %1 第 %2 項已由其他工作站出庫,請重新查詢"
                                           : "出庫單 %1 第 %2 項已由其他工作站歸還,請重新查詢")
                              .arg(key.first)
                              .arg(key.second));
        }
    }
}

} // namespace

Rows openMovementLines(Database& database, DeskMovement movement, const MovementCriteria& criteria)
{
    return movement == DeskMovement::Dispatch ? openContractLines(database, criteria)
                                              : openIssueLines(database, criteria);
}

// The check after the save adds up this same field, which issueOf and returnOf write as the line's
// quantity; the two have to stay in step.
const Field<Decimal>& movedQuantity(DeskMovement movement)
{
    return movement == DeskMovement::Dispatch ? dispatchedNow : returnedNow;
}

QString storeMovement(Context& context, DeskMovement movement, const Rows& rows, const QString& customer,
                      const Row& sale)
{
    const Settings& settings = context.settings;
    const bool dispatch = movement == DeskMovement::Dispatch;
    // Comes before the number is taken, as does the numbering check below, so neither refusal uses
    // one up.
    if (rows.empty())
        throw Refusal(dispatch ? "無出庫資料!" : "無歸還資料!");
    const Numbering numbering =
        dispatch ? runningNumbers(settings, pos::issueNumbering, issueNumbering(settings), "出庫單號請選擇流水號")
                 : runningNumbers(settings, pos::returnNumbering, returnNumbering(settings), "歸還單號請選擇流水號");
    const QString number = numbering.take(context);
    post(context, [&](Posting& posting) {
        if (dispatch)
            saveDocument(posting, issueOf(context, rows, customer, sale, number));
        else
            saveDocument(posting, returnOf(context, rows, customer, sale, number));
        // Has to follow the save, as it expects the new quantities to be in, and to stay inside
        // the post, so that its refusal undoes the document.
        refuseMovedMeanwhile(posting.db(), movement, rows);
    });
    return number;
}

} // namespace kevra
