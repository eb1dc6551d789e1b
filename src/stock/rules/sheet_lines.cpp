#include "stock/rules/sheet_lines.h"

#include "schema/tables.h"
#include "stock/rules/stocktaking.h"
#include "store/field_width.h"
#include "store/parameters.h"

#include <unordered_set>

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

/// A total of the file too wide for its field, named with the line of the file up to which it was added.
Refusal beyondField(size_t line, const QString& item, const QString& what, const Column& field, const Decimal& value)
{
    const bool isNegative = value.isNegative();
    const std::optional<Decimal> limit = isNegative ? field.smallest() : field.largest();
    return Refusal(QString("匯入檔案至第%1行,%2 的%3超出%4 %5,未匯入任何資料")
                       .arg(line)
                       .arg(item, what, isNegative ? "最小值" : "最大值", limit->toString(field.decimals)));
}

/// Calls `read` with the distinct values a batch at a time, and then `progress` with the batches done.
void inBatches(const std::vector<QString>& values, const std::function<void(const std::vector<Value>&)>& read,
               const Progress& progress = {})
{
    const std::set<QString> distinct(values.begin(), values.end());
    const int batches = int((distinct.size() + MostValuesInCondition - 1) / MostValuesInCondition);
    int done = 0;
    kevra::inBatches({distinct.begin(), distinct.end()}, [&](const std::vector<Value>& batch) {
        read(batch);
        if (progress)
            progress(++done, batches);
    });
}

/// Of the bar in permille.
Progress stage(const Progress& progress, int from, int to)
{
    return stageOf(progress, from, to, 1000);
}

/// For each goods value, what a search of the catalogue in its stored order finds first: the item of that code or,
/// when barcodes are matched, of that barcode. A count file has tens of thousands of lines, so this reads a batch
/// of values in one statement.
std::unordered_map<QString, Row> itemsOf(Database& database, const std::vector<QString>& values, bool matchesBarcodes,
                                         const Progress& progress)
{
    std::unordered_map<QString, Row> items;
    inBatches(
        values,
        [&](const std::vector<Value>& batch) {
            const Expr wanted = matchesBarcodes ? isOneOf(goods::goodno, batch) || isOneOf(goods::gbarcode, batch)
                                                : isOneOf(goods::goodno, batch);
            std::map<QString, Row> byCode;
            std::map<QString, Row> byBarcode;
            for (Row& item : database.rows(
                     from(goods::table).select({goods::goodno, goods::gbarcode, goods::cost}).where(wanted))) {
                byCode.try_emplace(item[goods::goodno], item);
                if (matchesBarcodes)
                    byBarcode.try_emplace(item[goods::gbarcode], std::move(item));
            }
            for (const Value& value : batch) {
                const QString wantedText = asParameter(value).text();
                const auto ofCode = byCode.find(wantedText);
                const auto ofBarcode = byBarcode.find(wantedText);
                if (ofBarcode != byBarcode.end()
                    && (ofCode == byCode.end() || ofBarcode->second.id() < ofCode->second.id()))
                    items.emplace(value.text(), ofBarcode->second);
                else if (ofCode != byCode.end())
                    items.emplace(value.text(), ofCode->second);
            }
        },
        progress);
    return items;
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

void BookQuantities::readItems(const std::vector<QString>& items, const Progress& progress)
{
    std::vector<QString> unread;
    std::ranges::copy_if(items, std::back_inserter(unread),
                         [this](const QString& item) { return !m_itemsRead.contains(item); });
    inBatches(
        unread,
        [this](const std::vector<Value>& batch) {
            // The first row of an item and store, as a lookup finds it.
            const Query held = from(dgoods::table)
                                   .select({dgoods::goodno, dgoods::stno, dgoods::quantity})
                                   .where(isOneOf(dgoods::goodno, batch));
            for (const Row& row : m_database.rows(held))
                m_held.try_emplace(itemAndStore(row), row[dgoods::quantity]);
            for (const Value& item : batch)
                m_itemsRead.insert(item.text());
        },
        progress);
}

Decimal BookQuantities::of(const QString& item, const QString& store)
{
    Decimal held;
    if (m_itemsRead.contains(item)) {
        const auto found = m_held.find({asParameter(Value(item)).text(), asParameter(Value(store)).text()});
        held = found == m_held.end() ? Decimal() : found->second;
    } else {
        held = m_database.lookup(dgoods::quantity, dgoods::goodno == item && dgoods::stno == store);
    }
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
    const Decimal difference = line[sgitem::factqty] - line[sgitem::baseqty];
    checkWidth(DifferenceCaption, sgitem::tradeqty, difference);
    line.set(sgitem::tradeqty, difference);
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
    // A sold item is not on loan: the lines of a buy-out issue never come back.
    const Expr boughtOut =
        from(rtoutp::table).where(rtoutp::tradeno == rtopitem::tradeno && rtoutp::buyout == 1).exists();
    for (const Row& issued :
         database.rows(from(rtopitem::table)
                           .select({rtopitem::goodno, rtopitem::stno, rtopitem::tradeqty, rtopitem::retqty})
                           .where(issuedFrom && !boughtOut)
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
    importCounts(
        database, sheet, lines,
        [&](const auto& take) {
            for (const CountRecord& record : records)
                take(record, 0);
        },
        import);
}

void importCounts(Database& database, const Row& sheet, Lines& lines, const CountRecords& records,
                  const CountImport& import, const Progress& progress)
{
    // Told every few thousand lines: often enough for a bar, seldom enough to cost nothing. The walks of the file take
    // most of the bar; the look-ups and the placing of tens of thousands of totals the rest, so that the window
    // answers through them too.
    constexpr size_t LinesBetweenProgress = 4096;
    const auto walk = [&](const Progress& told, const std::function<void(const CountRecord&, size_t line)>& take) {
        size_t line = 0;
        records([&](const CountRecord& record, int permille) {
            take(record, ++line);
            if (told && line % LinesBetweenProgress == 0)
                told(permille, 1000);
        });
        if (told)
            told(1000, 1000);
    };
    const auto eachTotal = [](const Progress& told, const auto& totals, const auto& take) {
        size_t done = 0;
        for (const auto& each : totals) {
            take(each);
            if (told && ++done % LinesBetweenProgress == 0)
                told(int(done), int(totals.size()));
        }
        if (told)
            told(1, 1);
    };
    struct Total {
        Decimal counted;
        Decimal cost;
        /// The file's last line of the total, which a refusal of it names.
        size_t lastLine = 0;
        /// The first line after which the running total was too wide, and what it was then.
        size_t beyondLine = 0;
        Decimal beyond;
    };
    using TotalKey = std::tuple<QString, QString, QString>;
    struct KeyHash {
        size_t operator()(const TotalKey& key) const
        {
            return qHashMulti(0, std::get<0>(key), std::get<1>(key), std::get<2>(key));
        }
    };
    // Added up by hash, a million lines into some thousands of totals, and put in order afterwards.
    using Totals = std::unordered_map<TotalKey, Total, KeyHash>;
    const auto addLine = [](Totals& totals, TotalKey key, const Decimal& quantity, size_t line) {
        Total& total = totals[std::move(key)];
        total.counted += quantity;
        total.lastLine = line;
        if (total.beyondLine == 0 && !sgitem::factqty.holds(total.counted)) {
            total.beyondLine = line;
            total.beyond = total.counted;
        }
        return &total;
    };

    // The file is read once, added up by the goods value as read. A count posts to its store when the sheet is saved:
    // one that is not on file would hold stock nobody sees. A line without an item is dropped by the save, whatever
    // its store.
    std::unordered_set<QString> values;
    std::map<QString, bool> storeIsOnFile;
    Totals asRead;
    walk(stage(progress, 0, 700), [&](const CountRecord& record, size_t line) {
        addLine(asRead, {record.goods, record.store, record.lot}, record.quantity, line);
        if (record.goods.isEmpty())
            return;
        values.insert(record.goods);
        const auto [known, isFirst] = storeIsOnFile.try_emplace(record.store, false);
        if (isFirst)
            known->second = database.find(stock::stno, record.store).has_value();
        if (!known->second)
            throw Refusal(record.store.isEmpty()
                              ? QString("匯入檔案第%1行沒有庫別,未匯入任何資料").arg(line)
                              : QString("匯入檔案第%1行的庫別 %2 不存在,未匯入任何資料").arg(line).arg(record.store));
    });
    const std::unordered_map<QString, Row> items =
        itemsOf(database, {values.begin(), values.end()}, import.matchesBarcodes, stage(progress, 700, 750));
    const auto itemOf = [&](const QString& value) {
        const auto item = value.isEmpty() ? items.end() : items.find(value);
        return item == items.end() ? nullptr : &item->second;
    };
    const auto goodsCode = [&](const QString& value, const Row* item) {
        return item && import.matchesBarcodes ? item->value(goods::goodno).text() : value;
    };

    // The totals by the item's own code; a barcode and a code of one item read apart are one total.
    Totals byItem;
    bool joinsValues = false;
    eachTotal(stage(progress, 750, 800), asRead, [&](const auto& each) {
        const auto& [key, read] = each;
        const auto& [value, store, lot] = key;
        const Row* item = itemOf(value);
        const auto [total, isFirst] = byItem.try_emplace({goodsCode(value, item), store, lot}, read);
        if (!isFirst) {
            joinsValues = true;
            total->second.counted += read.counted;
            total->second.lastLine = std::max(total->second.lastLine, read.lastLine);
        }
        total->second.cost = item ? item->value(goods::cost).number().rounded(import.priceDecimals) : Decimal();
    });
    // Two values of one item interleave in the file, so where their sum first grew too wide is found in a second
    // reading; otherwise each total's own first such line is the answer.
    if (joinsValues) {
        Totals again;
        walk(stage(progress, 800, 850), [&](const CountRecord& record, size_t line) {
            const Row* item = itemOf(record.goods);
            const Total* total =
                addLine(again, {goodsCode(record.goods, item), record.store, record.lot}, record.quantity, line);
            if (total->beyondLine != 0)
                throw beyondField(line, goodsCode(record.goods, item), "實際盤點合計", sgitem::factqty, total->beyond);
        });
    } else {
        const Total* first = nullptr;
        const QString* firstItem = nullptr;
        for (const auto& [key, total] : byItem) {
            if (total.beyondLine != 0 && (!first || total.beyondLine < first->beyondLine)) {
                first = &total;
                firstItem = &std::get<0>(key);
            }
        }
        if (first)
            throw beyondField(first->beyondLine, *firstItem, "實際盤點合計", sgitem::factqty, first->beyond);
    }
    // By goods code, store and lot, which is also the order of the new lines.
    const std::map<TotalKey, Total> totals(byItem.begin(), byItem.end());

    // Each total is placed and its difference checked before the sheet changes, so that a refusal leaves it as it was.
    // Found by key rather than by a search of the sheet for each total: a count file has tens of thousands of lines.
    const bool replaces = import.mode == CountImport::Mode::Replace;
    std::map<std::tuple<QString, QString, QString>, size_t> byLot;
    std::map<Key, size_t> firstOfItem;
    for (size_t index = 0; !replaces && index < lines.rows.size(); ++index) {
        const Row& line = lines.rows[index];
        byLot.try_emplace({line[sgitem::goodno], line[sgitem::stno], line[sgitem::lotno]}, index);
        firstOfItem.try_emplace(itemAndStore(line), index);
    }
    BookQuantities books(database, storedNumber(sheet));
    std::vector<QString> countedItems;
    for (const auto& [key, total] : totals)
        countedItems.push_back(std::get<0>(key));
    books.readItems(countedItems, stage(progress, 850, 900));
    struct Placed {
        size_t index;
        bool isNew;
        Decimal book;
    };
    std::vector<Placed> placed;
    size_t lineCount = replaces ? 0 : lines.rows.size();
    eachTotal(stage(progress, 900, 950), totals, [&](const auto& each) {
        const auto& [key, total] = each;
        const auto& [item, store, lot] = key;
        const auto [found, isNew] = byLot.try_emplace(key, lineCount);
        lineCount += isNew;
        const size_t index = found->second;
        // Only the first line of an item and store carries its book quantity.
        const bool isFirst = firstOfItem.try_emplace({item, store}, index).first->second == index;
        const Decimal book = isFirst ? books.of(item, store) : Decimal();
        if (!sgitem::tradeqty.holds(total.counted - book))
            throw beyondField(total.lastLine, item, DifferenceCaption, sgitem::tradeqty, total.counted - book);
        placed.push_back({index, isNew, book});
    });

    if (replaces)
        lines.rows.clear();
    auto place = placed.begin();
    eachTotal(stage(progress, 950, 1000), totals, [&](const auto& each) {
        const auto& [key, total] = each;
        const auto& [item, store, lot] = key;
        if (place->isNew) {
            Row& line = lines.append();
            line.copy(newLine(sheet), {sgitem::tradeno});
            line.set(sgitem::goodno, item).set(sgitem::stno, store).set(sgitem::lotno, lot);
        }
        Row& line = lines.rows[place->index];
        line.set(sgitem::baseqty, place->book).set(sgitem::factqty, total.counted).set(sgitem::cost, total.cost);
        settleDifference(line);
        ++place;
    });
}

void renumberSheet(Row& sheet, Lines& lines)
{
    lines.renumber(sgitem::pkno);
    sheet.set(sgoods::imaxno, lines.size());
}

} // namespace kevra
