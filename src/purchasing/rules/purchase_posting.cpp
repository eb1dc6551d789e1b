#include "purchasing/rules/purchase_posting.h"

#include "purchasing/rules/average_cost.h"
#include "purchasing/rules/purchase_lines.h"
#include "purchasing/rules/purchase_settings.h"
#include "purchasing/rules/purchase_tables.h"
#include "purchasing/rules/purchase_totals.h"
#include "rental/rules/document_store.h"
#include "stock/rules/stock_ledger.h"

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
    sortBy(lines.rows, {ipitem::line_no});
    lines.renumber(ipitem::line_no);
}

void numberTheUnnumbered(Lines& lines)
{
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
    Rows lines = database.rows(from(tables.lines).where(ofDocument));
    database.remove(tables.lines, ofDocument);
    return lines;
}

Change store(Context& context, const PurchaseTables& tables, const Row& entry, Lines lines, LineNumbering number)
{
    Database& database = context.db();
    Row header = lockedForSave(database, tables.number(), entry);
    // Lines that have lost their header count as being of this one.
    Version before{header.isNew() ? header : header.asRead(), takeStoredLines(database, tables, header[inp::tradeno])};

    lines.removeIf(movesNothing);
    number(lines);
    for (Row& line : lines)
        line = line.asNew().copy(header, {inp::tradeno, inp::tradedate, inp::supno, inp::curtype, inp::exrate});
    database.insert(lines.rows);

    updateSubtotal(header, lines.rows, context.settings);
    updateTax(header, context.settings);
    return {std::move(before), {database.save(header), std::move(lines.rows)}};
}

Change remove(Database& database, const PurchaseTables& tables, const QString& number)
{
    const std::optional<Row> header = lockHeader(database, tables.number(), number);
    if (!header)
        return {};
    database.remove(*header);
    return {.before = {*header, takeStoredLines(database, tables, number)}};
}

enum Direction { IntoStock = 1, OutOfStock = -1 };

StockLedger movements(const Change& change, Direction direction)
{
    const int sign = direction;
    StockLedger ledger;
    for (const Row& line : change.before.lines)
        ledger.undo(line[ipitem::goodno], change.before.header[inp::stno], sign * line[ipitem::tradeqty]);
    for (const Row& line : change.after.lines)
        ledger.apply(line[ipitem::goodno], change.after.header[inp::stno], sign * line[ipitem::tradeqty]);
    return ledger;
}

Decimal costAfter(const Change& change, const Row& item, const Decimals& decimals)
{
    const QString code = item[goods::goodno];
    AverageCost cost(item, decimals);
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

void postPurchase(Context& context, const Change& change, bool isNew)
{
    Database& database = context.db();
    const StockLedger ledger = movements(change, IntoStock);
    std::map<QString, Row> items = ledger.lockItems(database);

    for (const Row& line : change.after.lines) {
        if (const auto found = items.find(line[ipitem::goodno]); found != items.end())
            found->second.set(goods::lastin, std::max(found->second[goods::lastin], line[ipitem::tradedate]));
    }
    for (auto& [code, item] : items) {
        if (isNew || editsCorrectAverageCost(context.settings))
            item.set(goods::cost, costAfter(change, item, context.settings.decimals()));
        if (item.isChanged())
            database.save(item);
    }
    ledger.post(database);
}

} // namespace

Row savePurchase(Context& context, const Row& header, const Lines& lines)
{
    if (header[inp::tradeno].isEmpty())
        throw Refusal(Purchases.blankNumber);
    return context.db().transaction([&] {
        const Change change = store(context, Purchases, header, lines, renumberInOrder);
        postPurchase(context, change, header.isNew());
        return change.after.header;
    });
}

void deletePurchase(Context& context, const QString& number)
{
    context.db().transaction([&] { postPurchase(context, remove(context.db(), Purchases, number), false); });
}

Row savePurchaseReturn(Context& context, const Row& header, const Lines& lines)
{
    if (header[inpback::tradeno].isEmpty())
        throw Refusal(PurchaseReturns.blankNumber);
    return context.db().transaction([&] {
        const Change change = store(context, PurchaseReturns, header, lines, numberTheUnnumbered);
        movements(change, OutOfStock).post(context.db());
        return change.after.header;
    });
}

void deletePurchaseReturn(Context& context, const QString& number)
{
    Database& database = context.db();
    database.transaction([&] { movements(remove(database, PurchaseReturns, number), OutOfStock).post(database); });
}

} // namespace kevra
