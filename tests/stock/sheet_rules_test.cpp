/*
 * Checks how a count sheet turns counted quantities into stock movements. A line holds a book
 * quantity, a count and their difference; a save posts the differences, and a later save or a
 * delete takes the earlier ones back. Lines are typed, filled from the stores or imported from
 * count records, and the stock is then compared as one string: quantities by item and store, a
 * slash, and totals by item. Several tests end by recomputing the stock, which must agree with
 * what was posted.
 */
#include "maintenance/rules/stock_recompute.h"
#include "sheets.h"
#include "shell/context.h"
#include "stock/rules/sheet_lines.h"
#include "stock/rules/stocktaking.h"
#include "support/books.h"
#include "support/engines.h"
#include "support/refusal.h"

namespace kevra {
namespace {

class SheetRules : public EngineTest {
protected:
    SheetRules() { stockTheStores(database); }

    Row sheet(const QString& number, const QString& store = {})
    {
        return Row(sgoods::table, {{sgoods::tradeno, number}, {sgoods::stno, store}});
    }
    /// A line as typed: the book quantity read when its store is left.
    Row& type(Lines& lines, const QString& number, const QString& item, const QString& store, const Decimal& counted,
              const QString& lot = {})
    {
        Row& line = lines.append()
                        .set(sgitem::goodno, item)
                        .set(sgitem::stno, store)
                        .set(sgitem::lotno, lot)
                        .set(sgitem::factqty, counted);
        // The sheet's number is passed so that the book quantity leaves out what this same sheet
        // has posted; otherwise an edited sheet would be measured against its own difference.
        BookQuantities books(database, number);
        readBookQuantity(books, lines, line, std::nullopt);
        // The count is set a second time so that settleDifference works from the typed count,
        // whatever the read has put in that field.
        line.set(sgitem::factqty, counted);
        settleDifference(line);
        return line;
    }
    void save(const Row& header, const Lines& lines) { saveDocument(context, CountSheet{header, lines}); }
    void remove(const QString& number) { deleteDocument(context, CountSheet{sheet(number)}); }
    Lines stored(const QString& number) { return Lines(database, views::sgitem_v, number); }
    Row storedSheet(const QString& number) { return *database.find(sgoods::tradeno, number); }

    // A posting that takes back too much or too little shows up here, as a string that changes
    // when the stock is worked out afresh.
    void expectRecomputeChangesNothing()
    {
        const std::string before = stockNow(database);
        recomputeStock(database, context.settings);
        EXPECT_EQ(stockNow(database), before);
        EXPECT_TRUE(booksBalance(database));
    }

    Context context{scratch.folder()};
    Database& database = openData(context);
};
ON_BOTH_ENGINES(SheetRules);

TEST_P(SheetRules, ASheetPostsItsDifferencesOnceAndDeleteTakesThemBack)
{
    Lines lines(sgitem::table);
    type(lines, "T1", "A", "W1", 8);
    // Two lots of one item and store: only the first counts against the book.
    type(lines, "T1", "B", "W1", 3, "L1");
    // The book holds 5 of B in W1 and L1 is set against all of it, so L2 starts from 0. The
    // differences are 3 - 5 = -2 and 1 - 0 = 1, which leave 5 - 2 + 1 = 4.
    EXPECT_EQ(type(lines, "T1", "B", "W1", 1, "L2")[sgitem::baseqty], 0);
    type(lines, "T1", "", "W1", 99); // no item: dropped
    save(sheet("T1"), lines);
    EXPECT_EQ(stockNow(database), "A W1 8 | A W2 4 | B W1 4 / 12 4");
    EXPECT_EQ(shownLines(stored("T1").rows, {sgitem::goodno, sgitem::lotno, sgitem::tradeqty, sgitem::pkno}),
              "A  -2 1 | B L1 -2 2 | B L2 1 3");
    EXPECT_EQ(storedSheet("T1")[sgoods::imaxno], 3);
    expectRecomputeChangesNothing();

    // Saved again as stored, and again with a line moved to another store and one counted anew.
    save(storedSheet("T1"), stored("T1"));
    EXPECT_EQ(stockNow(database), "A W1 8 | A W2 4 | B W1 4 / 12 4");
    Lines edited = stored("T1");
    // The moved line keeps its book of 10 and its count of 8, so its -2 leaves W1 and lands in W2:
    // W1 returns to 10 and W2 goes from 4 to 2.
    edited.rows[0].set(sgitem::stno, "W2");
    // Only the count is set here. The save works out the new difference, 2 - 0 = 2, and B ends at
    // 5 - 2 + 2 = 5.
    edited.rows[2].set(sgitem::factqty, 2);
    save(storedSheet("T1"), edited);
    EXPECT_EQ(stockNow(database), "A W1 10 | A W2 2 | B W1 5 / 12 5");
    expectRecomputeChangesNothing();

    remove("T1");
    EXPECT_EQ(stockNow(database), "A W1 10 | A W2 4 | B W1 5 / 14 5");
    // Deleting a sheet that is no longer stored must not take its differences back again.
    remove("T1");
    EXPECT_EQ(stockNow(database), "A W1 10 | A W2 4 | B W1 5 / 14 5");
    EXPECT_TRUE(booksBalance(database));
}

TEST_P(SheetRules, ABookQuantityLeavesOutTheSheetsOwnPostedDifference)
{
    Row header = sheet("T1", "W1");
    Lines lines(sgitem::table);
    fillFromStore(database, header, lines);
    // A filled line starts with its count equal to its book, so B, left as it is, moves nothing,
    // while A posts 7 - 10 = -3.
    lines.rows[0].set(sgitem::factqty, 7);
    settleDifference(lines.rows[0]);
    save(header, lines);
    EXPECT_EQ(stockNow(database), "A W1 7 | A W2 4 | B W1 5 / 11 5");

    // Filled again on the stored sheet: the book is still 10, so the same count moves nothing more.
    Row again = storedSheet("T1");
    Lines refilled = stored("T1");
    // The stock now says 7, and leaving out T1's own -3 gives 10 again. With a book of 7 the same
    // count would have a difference of 0, and the save would put A back to 10.
    fillFromStore(database, again, refilled);
    EXPECT_EQ(shownLines(refilled.rows, {sgitem::goodno, sgitem::baseqty, sgitem::factqty, sgitem::cost, sgitem::pkno}),
              "A 10 10 10.25 1 | B 5 5 20 2");
    refilled.rows[0].set(sgitem::factqty, 7);
    settleDifference(refilled.rows[0]);
    save(again, refilled);
    EXPECT_EQ(stockNow(database), "A W1 7 | A W2 4 | B W1 5 / 11 5");

    // A line typed again for a stored item and store reads the same book quantity.
    Lines typed = stored("T1");
    EXPECT_EQ(type(typed, "T1", "A", "W2", 4)[sgitem::baseqty], 4);
    BookQuantities books(database, "T1");
    EXPECT_EQ(books.of("A", "W1"), 10);
    // Read for a sheet other than T1, the figure keeps T1's difference: 7, not 10.
    EXPECT_EQ(BookQuantities(database, "").of("A", "W1"), 7);

    Row empty = sheet("T2", "W9");
    Lines none(sgitem::table);
    EXPECT_THROW(fillFromStore(database, empty, none), Refusal);
    expectRecomputeChangesNothing();
}

TEST_P(SheetRules, FillingFromAllStoresCarriesWhatIsLentOut)
{
    // Lent out is what went out less what came back: 3 - 1 = 2 for A in W2. More returned than
    // issued gives 1 - 2 = -1 for B, which is kept and not raised to 0.
    database.insert(
        {Row(rtopitem::table,
             {{rtopitem::goodno, "A"}, {rtopitem::stno, "W2"}, {rtopitem::tradeqty, 3}, {rtopitem::retqty, 1}}),
         Row(rtopitem::table,
             {{rtopitem::goodno, "B"}, {rtopitem::stno, "W1"}, {rtopitem::tradeqty, 1}, {rtopitem::retqty, 2}})});
    Row header = sheet("T1");
    Lines lines(sgitem::table);
    fillFromStore(database, header, lines);
    EXPECT_EQ(shownLines(lines.rows, {sgitem::goodno, sgitem::stno, sgitem::baseqty, sgitem::unreqty, sgitem::pkno}),
              "A W1 10 0 1 | A W2 4 2 2 | B W1 5 -1 3");
    EXPECT_EQ(header[sgoods::imaxno], 3);
}

TEST_P(SheetRules, WhatIsLentOutLeavesOutWhatWasBoughtOut)
{
    // O2 is marked as bought out, so A shows only the 2 of O1 and not 2 + 3 = 5.
    database.insert({Row(rtoutp::table, {{rtoutp::tradeno, "O1"}, {rtoutp::buyout, 0}}),
                     Row(rtoutp::table, {{rtoutp::tradeno, "O2"}, {rtoutp::buyout, 1}})});
    database.insert(
        {Row(rtopitem::table,
             {{rtopitem::tradeno, "O1"}, {rtopitem::goodno, "A"}, {rtopitem::stno, "W1"}, {rtopitem::tradeqty, 2}}),
         Row(rtopitem::table,
             {{rtopitem::tradeno, "O2"}, {rtopitem::goodno, "A"}, {rtopitem::stno, "W1"}, {rtopitem::tradeqty, 3}})});
    Row header = sheet("T1", "W1");
    Lines lines(sgitem::table);
    fillFromStore(database, header, lines);
    EXPECT_EQ(shownLines(lines.rows, {sgitem::goodno, sgitem::unreqty}), "A 2 | B 0");
}

TEST_P(SheetRules, AnImportAddsUpByItemStoreAndLot)
{
    // The barcode record joins the two of item A in W1: 2 + 3 + 5 = 10, which equals the book.
    // Lots stay apart, and only the first lot of B is set against the book of 5. X9 has no stock
    // or cost yet still gets a line. The last record has neither item nor store; the import shows
    // it, but it moves no stock.
    const std::vector<CountRecord> file{{"A", 2, "", "W1"},   {"4710001000017", 3, "", "W1"},
                                        {"A", 5, "", "W1"},   {"B", 3, "L1", "W1"},
                                        {"B", 1, "L2", "W1"}, {"A", 4, "", "W2"},
                                        {"X9", 1, "", "W1"},  {"", 1, "", ""}};
    // With one decimal, A's cost of 10.25 becomes 10.3.
    const CountImport replace{.matchesBarcodes = true, .priceDecimals = 1};
    Row header = sheet("T1", "W1");
    Lines lines(sgitem::table);
    importCounts(database, header, lines, file, replace);
    EXPECT_EQ(shownLines(lines.rows, {sgitem::goodno, sgitem::stno, sgitem::lotno, sgitem::baseqty, sgitem::factqty,
                                      sgitem::tradeqty, sgitem::cost}),
              "   0 1 1 0 | A W1  10 10 0 10.3 | A W2  4 4 0 10.3 | B W1 L1 5 3 -2 20 | B W1 L2 0 1 1 20"
              " | X9 W1  0 1 1 0");
    renumberSheet(header, lines);
    save(header, lines);
    EXPECT_EQ(stockNow(database), "A W1 10 | A W2 4 | B W1 4 | X9 W1 1 / 14 4");

    // The same file again, whether it replaces or merges, moves nothing.
    for (const auto mode : {CountImport::Mode::Replace, CountImport::Mode::Merge}) {
        Row again = storedSheet("T1");
        Lines reread = stored("T1");
        importCounts(database, again, reread, file, {.mode = mode, .matchesBarcodes = true, .priceDecimals = 1});
        renumberSheet(again, reread);
        save(again, reread);
        EXPECT_EQ(stockNow(database), "A W1 10 | A W2 4 | B W1 4 | X9 W1 1 / 14 4");
    }

    // Merging puts the file's count in place of a typed one, not beside it.
    Lines typed(sgitem::table);
    type(typed, "T2", "B", "W1", 9, "L1");
    type(typed, "T2", "A", "W2", 3);
    // T1 has brought B in W1 down to 4, so the merged count gives 2 - 4 = -2. A in W2 is not in
    // the file and keeps its typed count, 3 - 4 = -1.
    importCounts(database, sheet("T2"), typed, {{"B", 2, "L1", "W1"}},
                 {.mode = CountImport::Mode::Merge, .matchesBarcodes = false});
    EXPECT_EQ(shownLines(typed.rows, {sgitem::goodno, sgitem::factqty, sgitem::tradeqty}), "B 2 -2 | A 3 -1");
    expectRecomputeChangesNothing();
}

TEST_P(SheetRules, AnImportOfALineThatCouldNotBePostedLeavesTheSheetAsItWas)
{
    const struct {
        std::vector<CountRecord> file;
        QString message;
    } cases[] = {
        {{{"A", 2, "", "W1"}, {"A", 1, "", "W9"}}, "匯入檔案第2行的庫別 W9 不存在,未匯入任何資料"},
        {{{"", 1, "", ""}, {"B", 1, "", ""}}, "匯入檔案第2行沒有庫別,未匯入任何資料"},
        {{{"A", Decimal(60000000), "", "W1"}, {"B", 1, "", "W1"}, {"A", Decimal(40000000), "", "W1"}},
         "匯入檔案至第3行,A 的實際盤點合計超出最大值 99999999.9999,未匯入任何資料"},
        // A count that fits, less the book's 10, may not.
        {{{"A", Decimal(-9999999), "", "W1"}},
         "匯入檔案至第1行,A 的盤盈(+)/虧(-)超出最小值 -9999999.9999,未匯入任何資料"},
        {{{"A", 1, "", "W1"}, {"B", 1, "", "W1"}, {"A", Decimal(-9999995), "", "W1"}},
         "匯入檔案至第3行,A 的盤盈(+)/虧(-)超出最小值 -9999999.9999,未匯入任何資料"},
    };
    for (const auto mode : {CountImport::Mode::Replace, CountImport::Mode::Merge}) {
        for (const auto& each : cases) {
            Lines lines(sgitem::table);
            type(lines, "T1", "A", "W1", 3);
            EXPECT_EQ(refusalOf([&] { importCounts(database, sheet("T1"), lines, each.file, {.mode = mode}); }),
                      each.message);
            EXPECT_EQ(shownLines(lines.rows, {sgitem::goodno, sgitem::stno, sgitem::factqty}), "A W1 3");
        }
    }
    // An item's barcode and its code add up to one total, refused at the line where their sum grew too wide.
    const std::vector<CountRecord> joined{{"A", Decimal(60000000), "", "W1"},
                                          {"4710001000017", Decimal(40000000), "", "W1"},
                                          {"A", Decimal(-50000000), "", "W1"}};
    Lines lines(sgitem::table);
    EXPECT_EQ(refusalOf([&] { importCounts(database, sheet("T1"), lines, joined, {.matchesBarcodes = true}); }),
              "匯入檔案至第2行,A 的實際盤點合計超出最大值 99999999.9999,未匯入任何資料");
}

TEST_P(SheetRules, AFileImportToldAsItGoesLeavesTheSheetAsItWasWhenStopped)
{
    QByteArray content;
    for (int line = 0; line < 10'000; ++line)
        content += (line % 2 ? "A   1 W1\r\n" : "B   2 W1\r\n");
    // The numbers are a first column, counted from 1, and a width. In "A   1 W1" the item takes
    // columns 1 to 4, the quantity 5 and 6, and the store 7 and 8.
    const CountFileLayout layout{.goods = {1, 4, true}, .quantity = {5, 2, true}, .lot = {}, .store = {7, 2, true}};
    const CountRecords records = countRecords(content, layout);
    const auto typed = [&] {
        Lines lines(sgitem::table);
        type(lines, "T1", "A", "W1", 3);
        return lines;
    };
    Lines lines = typed();
    std::vector<int> told;
    // The file has 5000 lines of A at 1 and 5000 of B at 2. The typed 3 of A is replaced, so A
    // shows 5000 and not 5003.
    importCounts(database, sheet("T1"), lines, records, {.mode = CountImport::Mode::Merge},
                 [&](int done, int total) { told.push_back(done * 100 / total); });
    EXPECT_EQ(shownLines(lines.rows, {sgitem::goodno, sgitem::factqty}), "A 5000 | B 10000");
    EXPECT_TRUE(std::ranges::is_sorted(told));
    EXPECT_GE(told.size(), 2u);
    EXPECT_EQ(told.back(), 100);

    // Progress is told more than once, so a stop is tried at the first call and at a later one.
    // The exception passes out through importCounts, and the typed line must survive it even in
    // Replace mode.
    for (const int stopAt : {1, 2}) {
        Lines untouched = typed();
        int calls = 0;
        EXPECT_EQ(refusalOf([&] {
                      importCounts(database, sheet("T1"), untouched, records, {.mode = CountImport::Mode::Replace},
                                   [&](int, int) {
                                       if (++calls == stopAt)
                                           throw Refusal("已停止匯入,盤點單未變更");
                                   });
                  }),
                  "已停止匯入,盤點單未變更");
        EXPECT_EQ(shownLines(untouched.rows, {sgitem::goodno, sgitem::stno, sgitem::factqty}), "A W1 3");
    }
}

/// The items of a long count file are looked up a batch at a time, and the window answers after each batch.
TEST_P(SheetRules, AnImportOfThousandsOfItemsAnswersBetweenItsLookUps)
{
    constexpr int Items = 3'000;
    QByteArray content;
    for (int item = 0; item < Items; ++item)
        content += QString("C%1 1 W1\r\n").arg(item, 4, 10, QChar(u'0')).toLatin1();
    const CountFileLayout layout{.goods = {1, 5, true}, .quantity = {7, 1, true}, .lot = {}, .store = {9, 2, true}};
    int statementsSinceAnswer = 0;
    int mostBetweenAnswers = 0;
    std::vector<int> told;
    // Counts the statements since the last progress call, which sets the count back to 0. A
    // highest value of 1 means that no two statements ran without the window getting a chance to
    // answer between them.
    database.trace([&](const QString&, const QVariantList&) {
        mostBetweenAnswers = std::max(mostBetweenAnswers, ++statementsSinceAnswer);
    });
    Lines lines(sgitem::table);
    importCounts(database, sheet("T1"), lines, countRecords(content, layout), {.matchesBarcodes = true},
                 [&](int done, int total) {
                     told.push_back(done * 1000 / total);
                     statementsSinceAnswer = 0;
                 });
    database.trace({});
    EXPECT_EQ(lines.size(), Items);
    EXPECT_EQ(mostBetweenAnswers, 1);
    EXPECT_TRUE(std::ranges::is_sorted(told));
    EXPECT_EQ(told.back(), 1000);
}

TEST_P(SheetRules, AnImportTakesTheFirstStoredItemWhoseCodeOrBarcodeIsRead)
{
    // Stored after A and B: an item coded as A's barcode, and one whose barcode is B's code.
    database.insert({Row(goods::table, {{goods::goodno, "4710001000017"}, {goods::cost, 1}}),
                     Row(goods::table, {{goods::goodno, "Z1"}, {goods::gbarcode, "B"}, {goods::cost, 2}})});
    std::vector<CountRecord> file;
    // More than one statement reads.
    for (int unknown = 0; unknown <= 500; ++unknown)
        file.push_back({QString("0%1").arg(unknown, 3, 10, QChar(u'0')), 1, "", "W1"});
    file.push_back({"4710001000017", 1, "", "W1"});
    file.push_back({"B", 1, "", "W1"});
    // With barcodes on, 4710001000017 means A, which was stored before the item that has it as its
    // code. With them off only codes count, so that later item is taken, with a book of 0 and a
    // cost of 1. B stays B both times, although it is also the barcode of Z1.
    for (const auto& [barcodes, found] :
         {std::pair(true, "A W1 10 10.3 | B W1 5 20"), {false, "4710001000017 W1 0 1 | B W1 5 20"}}) {
        Lines lines(sgitem::table);
        importCounts(database, sheet("T1"), lines, file, {.matchesBarcodes = barcodes, .priceDecimals = 1});
        ASSERT_EQ(lines.size(), 503);
        lines.removeIf([](const Row& line) { return line[sgitem::goodno].startsWith(u'0'); });
        EXPECT_EQ(shownLines(lines.rows, {sgitem::goodno, sgitem::stno, sgitem::baseqty, sgitem::cost}), found)
            << barcodes;
    }
}

TEST_P(SheetRules, ASaveTakesBackWhatIsStoredWhenItRunsNotWhatItRead)
{
    Lines lines(sgitem::table);
    type(lines, "T1", "A", "W1", 8);
    save(sheet("T1"), lines);
    const Row readHeader = storedSheet("T1");
    Lines read = stored("T1");

    // Another workstation counts again meanwhile, and adds a line.
    Lines other = stored("T1");
    other.rows[0].set(sgitem::factqty, 6);
    type(other, "T1", "B", "W1", 4);
    save(storedSheet("T1"), other);
    EXPECT_EQ(stockNow(database), "A W1 6 | A W2 4 | B W1 4 / 10 4");

    // What this entry left alone stays as the other wrote it; what it changed wins. Each stored line counts once.
    save(readHeader, read);
    EXPECT_EQ(stockNow(database), "A W1 6 | A W2 4 | B W1 4 / 10 4");
    read.rows[0].set(sgitem::factqty, 9);
    settleDifference(read.rows[0]);
    // The stored difference is by now the other entry's 6 - 10 = -4, so the stock becomes 6 + 4 -
    // 1 = 9. Taking back the -2 that was read at first would give 7. The line of B is not in this
    // entry's copy and stays stored.
    save(readHeader, read);
    EXPECT_EQ(stockNow(database), "A W1 9 | A W2 4 | B W1 4 / 13 4");
    expectRecomputeChangesNothing();
}

TEST_P(SheetRules, StockIsRoundedAlikeWhenPostedAndTakenBack)
{
    Lines lines(sgitem::table);
    // Differences are rounded to three decimals: 10.0005 - 10 gives 0.001, and 5.0004 - 5 gives 0.
    // The delete must take back that same 0.001 for the stock to come out at 10 again.
    type(lines, "T1", "A", "W1", 10.0005_d);
    type(lines, "T1", "B", "W1", 5.0004_d);
    save(sheet("T1"), lines);
    EXPECT_EQ(stockNow(database), "A W1 10.001 | A W2 4 | B W1 5 / 14.001 5");
    expectRecomputeChangesNothing();
    remove("T1");
    EXPECT_EQ(stockNow(database), "A W1 10 | A W2 4 | B W1 5 / 14 5");
}

/// A count terminal's sheet of thousands of lines: its save tells how far it is at least every thousand lines
/// written, so that its window answers between them.
TEST_P(SheetRules, ALongSheetsSaveTellsItsProgressAsItsLinesAreWritten)
{
    constexpr int Items = 2'500;
    Rows items;
    for (int item = 0; item < Items; ++item)
        items.push_back(Row(goods::table, {{goods::goodno, QString("C%1").arg(item, 5, 10, QChar(u'0'))}}));
    database.insert(items);
    Lines lines(sgitem::table);
    // The lines carry a count only; the save works out 2 - 0 = 2 for each of these new items.
    for (const Row& item : items)
        lines.append().set(sgitem::goodno, item[goods::goodno]).set(sgitem::stno, "W1").set(sgitem::factqty, 2);
    // How many lines of the sheet were written at each call.
    std::vector<std::pair<int, qint64>> told;
    saveDocument(context, CountSheet{sheet("T7"), lines, [&](int done, int total) {
                                         told.emplace_back(done * 100 / total, database.count(from(sgitem::table)));
                                     }});
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(std::ranges::is_sorted(told));
    for (size_t call = 1; call < told.size(); ++call)
        EXPECT_LE(told[call].second - told[call - 1].second, 1'000) << "call " << call;
    EXPECT_EQ(told.back().second, Items);
    EXPECT_EQ(database.count(from(dgoods::table).where(dgoods::quantity == 2)), Items);
}

} // namespace
} // namespace kevra
