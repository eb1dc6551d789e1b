#include "stock/rules/sheet_lines.h"

#include "schema/tables.h"
#include "stock/rules/stocktaking.h"

namespace kevra {

namespace {

using Key = std::pair<QString, QString>;

Key itemAndStore(const Row& line)
{
    return {line[sgitem::goodno], line[sgitem::stno]};
}

/// As the stock ledger posts a difference.
Decimal asStock(const Decimal& quantity)
{
    return quantity.rounded(dgoods::quantity.decimals);
}

/// A new sheet has posted nothing yet, whatever number it shows.
QString storedNumber(const Row& sheet)
{
    return sheet.isNew() ? QString() : sheet[sgoods::tradeno];
}

Row newLine(const Row& sheet)
{
    return Row(sgitem::table, {{sgitem::tradeno, sheet.value(sgoods::tradeno)}});
}

} // namespace

BookQuantities::BookQuantities(Database& database, const QString& sheet) : m_database(database)
{
    if (sheet.isEmpty())
        return;
    const Query stored =
        from(sgitem::table).select({sgitem::goodno, sgitem::stno, sgitem::tradeqty}).where(sgitem::tradeno == sheet);
    for (const Row& line : database.rows(stored))
        m_posted[itemAndStore(line)] += asStock(line[sgitem::tradeqty]);
}

Decimal BookQuantities::of(const QString& item, const QString& store)
{
    const Decimal held = m_database.lookup(dgoods::quantity, dgoods::goodno == item && dgoods::stno == store);
    const auto posted = m_posted.find({item, store});
    return posted == m_posted.end() ? held : held - posted->second;
}

Decimal BookQuantities::forLine(const Lines& lines, const Row& line)
{
    for (const Row& each : lines) {
        if (&each == &line)
            break;
        if (itemAndStore(each) == itemAndStore(line))
            return 0;
    }
    return of(line[sgitem::goodno], line[sgitem::stno]);
}

void settleDifference(Row& line)
{
    line.set(sgitem::tradeqty, line[sgitem::factqty] - line[sgitem::baseqty]);
}

void readBookQuantity(BookQuantities& books, const Lines& lines, Row& line, std::optional<Key> readFor)
{
    if (readFor == itemAndStore(line))
        return;
    line.set(sgitem::baseqty, books.forLine(lines, line));
    if (line[sgitem::factqty].isZero())
        line.set(sgitem::factqty, line[sgitem::baseqty]);
    settleDifference(line);
}

void fillFromStore(Database& database, Row& sheet, Lines& lines)
{
    const QString store = sheet[sgoods::stno];
    const Expr inStore = store.isEmpty() ? Expr() : Expr(dgoods::stno == store);
    const Rows held = database.rows(from(dgoods::table)
                                        .selectAll(dgoods::table)
                                        .select({lookup(goods::cost, goods::goodno, dgoods::goodno)})
                                        .where(inStore)
                                        .orderBy({dgoods::goodno, dgoods::stno}));
    if (held.empty())
        throw Refusal("無此資料", Refusal::Tone::Stop);

    std::map<Key, Decimal> lent;
    const Expr issuedFrom = store.isEmpty() ? Expr() : Expr(rtopitem::stno == store);
    for (const Row& issued :
         database.rows(from(rtopitem::table)
                           .select({rtopitem::goodno, rtopitem::stno, rtopitem::tradeqty, rtopitem::retqty})
                           .where(issuedFrom)
                           .unordered()))
        lent[{issued[rtopitem::goodno], issued[rtopitem::stno]}] +=
            issued[rtopitem::tradeqty] - issued[rtopitem::retqty];

    BookQuantities books(database, storedNumber(sheet));
    lines.rows.clear();
    for (const Row& row : held) {
        const Decimal book = books.of(row[dgoods::goodno], row[dgoods::stno]);
        Row& line = lines.rows.emplace_back(newLine(sheet));
        line.set(sgitem::goodno, row[dgoods::goodno])
            .set(sgitem::stno, row[dgoods::stno])
            .set(sgitem::baseqty, book)
            .set(sgitem::factqty, book)
            .set(sgitem::cost, row[goods::cost]);
        if (const auto out = lent.extract(itemAndStore(line)))
            line.set(sgitem::unreqty, out.mapped());
    }
    renumberSheet(sheet, lines);
}

void addPickedItems(Database& database, Row& sheet, Lines& lines, const Rows& picked)
{
    lines.removeIf([](const Row& line) { return line[sgitem::goodno].isEmpty(); });
    BookQuantities books(database, storedNumber(sheet));
    for (const Row& item : picked) {
        Row& line = lines.append();
        line.copy(newLine(sheet), {sgitem::tradeno});
        line.set(sgitem::goodno, item[goods::goodno])
            .set(sgitem::stno, sheet[sgoods::stno])
            .set(sgitem::cost, database.lookup(goods::cost, goods::goodno == item[goods::goodno]));
        line.set(sgitem::baseqty, books.forLine(lines, line)).set(sgitem::factqty, line[sgitem::baseqty]);
    }
    CountSheet::lineKeys.handOut(sheet, lines);
}

void importCounts(Database& database, const Row& sheet, Lines& lines, const std::vector<CountRecord>& records,
                  const CountImport& import)
{
    struct Total {
        Decimal counted;
        Decimal cost;
    };
    // By goods code, store and lot, which is also the order of the new lines.
    std::map<std::tuple<QString, QString, QString>, Total> totals;
    for (CountRecord record : records) {
        std::optional<Row> item;
        if (!record.goods.isEmpty()) {
            item = database.first(from(goods::table)
                                      .select({goods::goodno, goods::cost})
                                      .where(import.matchesBarcodes
                                                 ? goods::goodno == record.goods || goods::gbarcode == record.goods
                                                 : Expr(goods::goodno == record.goods)));
        }
        if (item && import.matchesBarcodes)
            record.goods = (*item)[goods::goodno];
        auto [total, isFirst] = totals.try_emplace({record.goods, record.store, record.lot});
        if (isFirst)
            total->second.cost = item ? (*item)[goods::cost].rounded(import.priceDecimals) : Decimal();
        total->second.counted += record.quantity;
    }

    if (import.mode == CountImport::Mode::Replace)
        lines.rows.clear();
    // Found by key rather than by a search of the sheet for each total: a count file has tens of thousands of lines.
    std::map<std::tuple<QString, QString, QString>, size_t> byLot;
    std::map<Key, size_t> firstOfItem;
    for (size_t index = 0; index < lines.rows.size(); ++index) {
        const Row& line = lines.rows[index];
        byLot.try_emplace({line[sgitem::goodno], line[sgitem::stno], line[sgitem::lotno]}, index);
        firstOfItem.try_emplace(itemAndStore(line), index);
    }
    BookQuantities books(database, storedNumber(sheet));
    for (const auto& [key, total] : totals) {
        const auto& [item, store, lot] = key;
        const auto [found, isNew] = byLot.try_emplace(key, lines.rows.size());
        if (isNew) {
            Row& line = lines.append();
            line.copy(newLine(sheet), {sgitem::tradeno});
            line.set(sgitem::goodno, item).set(sgitem::stno, store).set(sgitem::lotno, lot);
        }
        const size_t index = found->second;
        // Only the first line of an item and store carries its book quantity.
        const bool isFirst = firstOfItem.try_emplace({item, store}, index).first->second == index;
        Row& line = lines.rows[index];
        line.set(sgitem::baseqty, isFirst ? books.of(item, store) : Decimal())
            .set(sgitem::factqty, total.counted)
            .set(sgitem::cost, total.cost);
        settleDifference(line);
    }
}

void renumberSheet(Row& sheet, Lines& lines)
{
    lines.renumber(sgitem::pkno);
    sheet.set(sgoods::imaxno, lines.size());
}

} // namespace kevra
