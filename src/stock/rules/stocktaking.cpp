#include "stock/rules/stocktaking.h"

#include "schema/tables.h"
#include "shell/numbering.h"
#include "stock/rules/sheet_lines.h"
#include "stock/rules/stock_ledger.h"

namespace kevra {

namespace {

Query linesOf(const QString& number)
{
    return from(sgitem::table).where(sgitem::tradeno == number).orderBy({sgitem::goodno});
}

/// The sheet as stored, with the entry's changes laid over it. The sheet is locked first, the stock last.
Row lockedSheet(Database& database, const Row& entry)
{
    if (entry.isNew()) {
        claimKey(database, sgoods::tradeno, entry[sgoods::tradeno]);
        return entry;
    }
    std::optional<Row> stored = database.first(from(sgoods::table).where(rowId(sgoods::table) == entry.id()).locked());
    if (!stored)
        throw Refusal("此筆資料已被其他使用者刪除,無法存檔", Refusal::Tone::Stop);
    for (const Column& field : entry.columns()) {
        if (stored->has(field) && entry.isChanged(field) && !field.is(sgoods::tradeno))
            stored->setValue(field, entry.value(field));
    }
    return *stored;
}

void undo(StockLedger& stock, const Rows& stored)
{
    for (const Row& line : stored)
        stock.undo(line[sgitem::goodno], line[sgitem::stno], line[sgitem::tradeqty]);
}

} // namespace

Row saveSheet(Database& database, const Row& header, Lines lines)
{
    lines.removeIf([](const Row& line) { return line[sgitem::goodno].isEmpty(); });
    for (Row& line : lines)
        settleDifference(line);
    return database.transaction([&] {
        Row sheet = lockedSheet(database, header);
        const QString number = sheet[sgoods::tradeno];
        StockLedger stock;
        undo(stock, database.rows(linesOf(number).locked()));

        Lines written = lines;
        written.stamp(sgitem::tradeno, number);
        SheetKeys.handOut(sheet, written);
        written.save(database);
        // Lines that another workstation stored meanwhile are posted with the rest, as they were undone with them.
        for (const Row& line : database.rows(linesOf(number)))
            stock.apply(line[sgitem::goodno], line[sgitem::stno], line[sgitem::tradeqty]);
        const Row stored = database.save(sheet);
        stock.post(database);
        return stored;
    });
}

void deleteSheet(Database& database, const QString& number)
{
    database.transaction([&] {
        const std::optional<Row> sheet = database.first(from(sgoods::table).where(sgoods::tradeno == number).locked());
        if (!sheet)
            return;
        StockLedger stock;
        undo(stock, database.rows(linesOf(number).locked()));
        database.remove(sgitem::table, sgitem::tradeno == number);
        database.remove(*sheet);
        stock.post(database);
    });
}

} // namespace kevra
