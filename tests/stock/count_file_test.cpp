/*
 * Checks how lines of a stock count file are cut into goods, quantity, lot and store at fixed byte
 * positions. Single lines go through readCountLine and whole contents through readCountFile, while
 * countFileRecords and countRecords hand over records one at a time as they are walked. Results
 * are compared as one text per record, with the fields joined by bars.
 */
#include "base/text.h"
#include "stock/rules/count_file.h"
#include "support/refusal.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kevra {
namespace {

/// Goods in bytes 1-8, quantity 9-14, lot 15-18, store 19-22.
CountFileLayout layout()
{
    return {.goods = {1, 8, true}, .quantity = {9, 6, true}, .lot = {15, 4, true}, .store = {19, 4, true}};
}

QString shown(const CountRecord& record)
{
    return QStringList{record.goods, record.quantity.toString(), record.lot, record.store}.join('|');
}

/// The four fields, each filled with blanks to its width.
QByteArray line(const QByteArray& goods, const QByteArray& quantity, const QByteArray& lot = {},
                const QByteArray& store = {})
{
    // A value longer than its width is not cut, so it would push the fields after it out of place.
    return goods.leftJustified(8) + quantity.leftJustified(6) + lot.leftJustified(4) + store.leftJustified(4);
}

// The last member is the expected record as shown() writes it.
struct Case {
    const char* what;
    QByteArray line;
    const char* read;
};

class CountLine : public testing::TestWithParam<Case> {};

TEST_P(CountLine, IsCutInBytesBeforeItIsDecoded)
{
    EXPECT_EQ(shown(readCountLine(GetParam().line, layout())), GetParam().read) << GetParam().what;
}

// In the halved case, X and three characters fill 7 of the 8 goods bytes, and the fourth character
// is split between bytes 8 and 9. Both halves are dropped, so the quantity still reads 5. With
// three decimals kept, 1.2345 is rounded up to 1.235.
INSTANTIATE_TEST_SUITE_P(, CountLine,
                         testing::Values(Case{"plain", line("A001", "000012", "L1", "W1"), "A001|12|L1|W1"},
                                         Case{"Chinese counts two bytes",
                                              line(toCp950(u"鋁梯A"), "   3.5", "L2", toCp950(u"倉一")),
                                              "鋁梯A|3.5|L2|倉一"},
                                         Case{"a character that a boundary halves is left out",
                                              "X" + toCp950(u"鋁梯鋁梯") + "    5", "X鋁梯鋁|5||"},
                                         Case{"the quantity stops at a comma", line("A", "1,200"), "A|1||"},
                                         Case{"a sign and blanks before it", line("A", " -2.25"), "A|-2.25||"},
                                         Case{"no digits read as 0", line("A", "  x", "", "W1"), "A|0||W1"},
                                         Case{"three decimals", line("A", "1.2345"), "A|1.235||"}));

TEST(CountFile, ReadsOnlyWhatIsSwitchedOnWithinTheFirst250Bytes)
{
    CountFileLayout far = layout();
    far.store = {251, 4, true};
    far.lot.isRead = false;
    // 8 + 6 + 4 bytes and 232 blanks make 250, so W1 starts at byte 251, just past the part that
    // is read. L1 is there but switched off, and comes back empty.
    const QByteArray line = "A001    000012L1  " + QByteArray(232, ' ') + "W1";
    EXPECT_EQ(shown(readCountLine(line, far)), "A001|12||");

    // The blank line counts as a record with quantity 0, and the last line needs no line end.
    // Skipping blank lines would make record numbers differ from line numbers.
    const std::vector<CountRecord> records = readCountFile("B       2\r\nC       3\r\n\r\nD", layout());
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(shown(records[1]), "C|3||");
    EXPECT_EQ(shown(records[2]), "|0||");
    EXPECT_TRUE(readCountFile({}, layout()).empty());

    EXPECT_FALSE(CountFileLayout().readsAnything());
    EXPECT_TRUE(far.readsAnything());
}

TEST(CountFile, AQuantityWiderThanTheSheetHoldsRefusesTheFileAtItsLine)
{
    CountFileLayout wide = layout();
    // Wide enough for the 30 digits of the last case, which a field of 6 would cut to a smaller
    // number.
    wide.quantity.length = 40;
    // Read as 0, either would count the store's stock away when the sheet is saved.
    const struct {
        QByteArray quantity;
        QString message;
    } cases[] = {
        {"99999999.999", ""},
        {"123456789", "匯入檔案第2行的數量 123456789 超出實際盤點的最大值 99999999.9999,未匯入任何資料"},
        {"-123456789", "匯入檔案第2行的數量 -123456789 超出實際盤點的最大值 99999999.9999,未匯入任何資料"},
        {"123456789012345678901234567890",
         "匯入檔案第2行的數量 123456789012345678901234567890 超出實際盤點的最大值 99999999.9999,未匯入任何資料"},
    };
    // The good first line shows that the message counts lines from 1, and that one bad line
    // refuses the whole file.
    for (const auto& each : cases) {
        EXPECT_EQ(refusalOf([&] { readCountFile("A       1\r\nB       " + each.quantity + "\r\n", wide); }),
                  each.message);
    }
}

/// Read from disk, a file is walked as its bytes are, record by record and thousandth by thousandth, and nothing of
/// it is read before the walk, which is what lets the count window answer from the file's first line.
TEST(CountFile, OneOnDiskIsReadAsItsBytesAreOnlyWhenWalked)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("count.txt");
    // Made before the file exists, and walked again after each write below. It has to open the
    // file anew at every walk, or it would repeat old content.
    const CountRecords fromDisk = countFileRecords(path, layout());
    // The progress is joined to each record, so comparing two walks compares both.
    const auto walked = [](const CountRecords& records) {
        QStringList seen;
        records(
            [&](const CountRecord& record, int permille) { seen << shown(record) + "@" + QString::number(permille); });
        return seen;
    };
    // A failed ASSERT leaves just this lambda, not the test. The file is closed when the lambda
    // ends, so the content is complete on disk before it is walked.
    const auto write = [&](const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    };
    // Not there yet: the walk says so, as the window tells it.
    EXPECT_TRUE(refusalOf([&] { walked(fromDisk); }).startsWith("無法讀取匯入檔案:" + path + "\n"));

    // Covers both kinds of line end, a blank line, a last line without an end, and an empty file,
    // which must yield no record from disk either.
    for (const QByteArray& content :
         {QByteArray("B       2\r\nC       3\r\n\r\nD"), QByteArray("A\nB\n"), QByteArray()}) {
        write(content);
        EXPECT_EQ(walked(fromDisk), walked(countRecords(content, layout()))) << content.constData();
    }
    CountFileLayout wide = layout();
    wide.quantity.length = 40;
    write("A       1\r\nB       123456789\r\n");
    // The limit on quantities holds on this path too, with the same message and line number as
    // when the bytes are read at once.
    EXPECT_EQ(refusalOf([&] { walked(countFileRecords(path, wide)); }),
              "匯入檔案第2行的數量 123456789 超出實際盤點的最大值 99999999.9999,未匯入任何資料");
}

} // namespace
} // namespace kevra
