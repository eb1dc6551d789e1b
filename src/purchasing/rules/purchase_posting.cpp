/*
 * Stores and deletes goods received and purchase returns, and posts the difference to stock.
 * Saving and deleting both produce a Change, which holds the document's lines and header before
 * and after. Posting undoes the first version and applies the second, each under its own header,
 * so a changed stno or exchange rate is taken back as it was stored. Purchases go into stock and
 * may also change the cost and latest receipt date of their items; returns go out of stock and
 * touch neither.
 */
#include "purchasing/rules/purchase_posting.h"

#include "purchasing/rules/average_cost.h"
#include "purchasing/rules/purchase_lines.h"
#include "purchasing/rules/purchase_settings.h"
#include "purchasing/rules/purchase_tables.h"
#include "purchasing/rules/purchase_totals.h"

namespace kevra {

namespace {

struct Version {
    Row header;
    Rows lines;
};

/// A document before and after a save or delete. A version that does not exist has no lines.
struct Change {
    Version before;
    Version after;
};

using LineNumbering = void (*)(Lines&);

void renumberInOrder(Lines& lines)
{
    // Sorting first lets a line numbered 2.5 take its place between 2 and 3 before the numbers are
    // given out again.
    sortBy(lines.rows, {ipitem::line_no});
    lines.renumber(ipitem::line_no);
}

void numberTheUnnumbered(Lines& lines)
{
    // Numbers already given stay, and new ones go on from the highest whole number: 1, 2.5 and 0
    // become 1, 2.5 and 3.
    Decimal highest;
    for (const Row& line : lines)
        highest = std::max(highest, line[ibitem::line_no].truncated());
    for (Row& line : lines) {
        if (line[ibitem::line_no].isZero())
            line.set(ibitem::line_no, highest += 1);
    }
}

Rows takeStoredLines(Database& database, const PurchaseTables& tables, const QString& number)
{
    const Expr ofDocument = tables.inLine(ipitem::tradeno) == number;
    // The rows must be read before they are deleted, because the caller needs them to undo their
    // effect on stock.
    Rows lines = database.rows(from(tables.lines).where(ofDocument));
    database.remove(tables.lines, ofDocument);
    return lines;
}

Change store(Posting& posting, const PurchaseTables& tables, const Row& entry, Lines lines, LineNumbering number)
{
    Database& database = posting.db();
    Row header = posting.lockForSave(tables.number(), entry);
    // Lines that have lost their header count as being of this one.
    Version before{header.isNew() ? header : header.asRead(), takeStoredLines(database, tables, header[inp::tradeno])};

    lines.removeIf(movesNothing);
    number(lines);
    // The stored rows are gone by now, so each line goes in as a new one. It repeats the header's
    // number, date, supplier, currency and rate, which queries on lines such as pastPrices rely
    // on.
    for (Row& line : lines)
        line = line.asNew().copy(header, {inp::tradeno, inp::tradedate, inp::supno, inp::curtype, inp::exrate});
    database.insert(lines.rows);

    // The subtotal counts only the lines that were kept, and the tax follows from it, so both
    // steps come before the header is saved.
    updateSubtotal(header, lines.rows, posting.settings());
    updateTax(header, posting.settings());
    return {std::move(before), {database.save(header), std::move(lines.rows)}};
}

Change remove(Posting& posting, const PurchaseTables& tables, const Row& entry)
{
    const QString number = entry.value(tables.number()).text();
    const std::optional<Row> header = posting.lock(tables.number(), number);
    // Without a stored header the Change is empty, and the posting loops have nothing to run over.
    if (!header)
        return {};
    posting.db().remove(*header);
    return {.before = {*header, takeStoredLines(posting.db(), tables, number)}};
}

enum Direction { IntoStock = 1, OutOfStock = -1 };

void move(StockLedger& ledger, const Change& change, Direction direction)
{
    const int sign = direction;
    // A purchase line edited from 10 to 7 undoes 10 and applies 7, so stock falls by 3; for a
    // return the sign turns this round.
    for (const Row& line : change.before.lines)
        ledger.undo(line[ipitem::goodno], change.before.header[inp::stno], sign * line[ipitem::tradeqty]);
    for (const Row& line : change.after.lines)
        ledger.apply(line[ipitem::goodno], change.after.header[inp::stno], sign * line[ipitem::tradeqty]);
}

Decimal costAfter(const Change& change, const Row& item, const Decimals& decimals)
{
    const QString code = item[goods::goodno];
    AverageCost cost(item, decimals);
    // All old lines of the item come out before any new one goes in, each valued at the rate and
    // tax kind of its own version.
    for (const Row& line : change.before.lines) {
        if (line[ipitem::goodno] == code)
            cost.takeOut(change.before.header, line);
    }
    for (const Row& line : change.after.lines) {
        if (line[ipitem::goodno] == code)
            cost.workIn(change.after.header, line);
    }
    return cost.result();
}

void postPurchase(Posting& posting, const Change& change, bool isNew, bool datesLatestReceipt = true)
{
    move(posting.stock(), change, IntoStock);
    std::map<QString, Row> items = posting.lockItems();

    // The later date wins, so entering an older receipt does not set the item back. A delete has
    // no lines after it and leaves the date as it is.
    for (const Row& line : change.after.lines) {
        if (const auto found = items.find(line[ipitem::goodno]); datesLatestReceipt && found != items.end())
            found->second.set(goods::lastin, std::max(found->second[goods::lastin], line[ipitem::tradedate]));
    }
    for (auto& [code, item] : items) {
        if (isNew || editsCorrectAverageCost(posting.settings()))
            item.set(goods::cost, costAfter(change, item, posting.settings().decimals()));
        if (item.isChanged())
            posting.db().save(item);
    }
}

} // namespace

Row saveDocument(Posting& posting, const Purchase& purchase)
{
    if (purchase.header[inp::tradeno].isEmpty())
        throw Refusal(Purchases.blankNumber);
    const Change change = store(posting, Purchases, purchase.header, purchase.lines, renumberInOrder);
    postPurchase(posting, change, purchase.header.isNew(), purchase.datesLatestReceipt);
    return change.after.header;
}

void deleteDocument(Posting& posting, const Purchase& purchase)
{
    // A delete counts as an edit here, so the cost follows it only where editsCorrectAverageCost
    // says so.
    postPurchase(posting, remove(posting, Purchases, purchase.header), false);
}

Row saveDocument(Posting& posting, const PurchaseReturn& giveBack)
{
    if (giveBack.header[inpback::tradeno].isEmpty())
        throw Refusal(PurchaseReturns.blankNumber);
    const Change change = store(posting, PurchaseReturns, giveBack.header, giveBack.lines, numberTheUnnumbered);
    move(posting.stock(), change, OutOfStock);
    return change.after.header;
}

void deleteDocument(Posting& posting, const PurchaseReturn& giveBack)
{
    move(posting.stock(), remove(posting, PurchaseReturns, giveBack.header), OutOfStock);
}

} // namespace kevra
