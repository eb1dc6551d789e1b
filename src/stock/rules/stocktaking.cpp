#include "stock/rules/stocktaking.h"

#include "stock/rules/sheet_lines.h"

namespace kevra {

namespace {

Query linesOf(const QString& number)
{
    return from(sgitem::table).where(sgitem::tradeno == number).orderBy({sgitem::goodno});
}

void undo(StockLedger& stock, const Rows& stored)
{
    for (const Row& line : stored)
        stock.undo(line[sgitem::goodno], line[sgitem::stno], line[sgitem::tradeqty]);
}

} // namespace

Row saveDocument(Posting& posting, const CountSheet& entry)
{
    // Of a hundred: the stored lines read, the lines written, read again; the stock moves after.
    const auto tell = [&](int percent) {
        if (entry.progress)
            entry.progress(percent, 100);
    };
    Database& database = posting.db();
    tell(0);
    Row sheet = posting.lockForSave(sgoods::tradeno, entry.header);
    const QString number = sheet[sgoods::tradeno];
    undo(posting.stock(), database.rows(linesOf(number).locked()));
    tell(10);

    Lines lines = entry.lines;
    lines.removeIf([](const Row& line) { return line[sgitem::goodno].isEmpty(); });
    for (Row& line : lines)
        settleDifference(line);
    lines.stamp(sgitem::tradeno, number);
    CountSheet::lineKeys.handOut(sheet, lines);
    lines.save(database, stageOf(entry.progress, 10, 70, 100));
    tell(70);
    // Lines that another workstation stored meanwhile are posted with the rest, as they were taken back with them.
    for (const Row& line : database.rows(linesOf(number)))
        posting.stock().apply(line[sgitem::goodno], line[sgitem::stno], line[sgitem::tradeqty]);
    tell(80);
    return database.save(sheet);
}

void deleteDocument(Posting& posting, const CountSheet& entry)
{
    const QString number = entry.header[sgoods::tradeno];
    const std::optional<Row> sheet = posting.lock(sgoods::tradeno, number);
    if (!sheet)
        return;
    undo(posting.stock(), posting.db().rows(linesOf(number).locked()));
    posting.db().remove(sgitem::table, sgitem::tradeno == number);
    posting.db().remove(*sheet);
}

} // namespace kevra
