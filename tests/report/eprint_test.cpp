/*
 * Writes a listing of three rows as a workbook and compares the cells read back from its XML. Each
 * test changes the fixture's Listing first and then calls cells(), which does the writing, so the
 * file at path exists only after that call. Hooks are small scripts put into the temporary folder,
 * where programPath finds them by name.
 */
#include "report/samples.h"

#include "platform/whole_file.h"
#include "report/exports/eprint.h"

using namespace kevra;
using namespace kevra::samples;
using testing::EndsWith;
using testing::HasSubstr;

namespace {

class SpreadsheetListing : public testing::Test {
protected:
    /// A line for each row, such as "A6=code B6=12.5".
    std::string cells()
    {
        Report rows;
        for (const char* kind : {"A", "A", "B"})
            rows.rows.push_back(
                {{textField("kind"), kind}, {textField("ctmname"), "#1"}, {textField("price"), "12.346"}});
        writeListing(listing, rows, style(), path);
        const QString xml = outputOf("unzip", {"-p", path, "xl/worksheets/sheet1.xml"});
        // Takes inline strings and numbers alike. The last character must not be a blank, so empty
        // and blank cells are left out of the result.
        const QRegularExpression cell(R"(<c r="(\w+)\"[^>]*>(?:<is><t[^>]*>|<v>)([^<]*[^< ])<)");
        QStringList lines;
        for (const QString& row : xml.split("<row ").mid(1)) {
            QStringList values;
            for (const QRegularExpressionMatch& match : cell.globalMatch(row))
                values << match.captured(1) + u'=' + match.captured(2);
            lines << values.join(u' ');
        }
        return lines.join(u'\n').toStdString();
    }

    QString hook(const QString& name, const QByteArray& source)
    {
        writeWholeFile(folder.filePath(name), source);
        return name;
    }

    // Comes first because path is initialised from it, and members are initialised in the order of
    // their declaration.
    const QTemporaryDir folder;
    const QString path = folder.filePath("listing.xlsx");
    // The expression comes last in a definition and may contain commas itself, as left(ctmname, 2)
    // does.
    Listing listing{.cFldtype = {"C,0,0000,21,10,00,類別,kind", "C,0,0020,21,10,00,客戶,left(ctmname, 2)",
                                 "S,2,0010,22,10,00,金額,price"},
                    .nmidcol = 2,
                    .cfunction = "明細表",
                    .programPath = [this](const QString& name) { return folder.filePath(name); }};
};

} // namespace

TEST_F(SpreadsheetListing, HasTitlesGroupsAndSums)
{
    listing.cSubmark = 2;
    listing.cSubtotprg = listing.cEndprg = "*";
    listing.cHead = {"!條件"};
    // Amounts are rounded to two decimals before they are added: 12.346 counts as 12.35, so three
    // rows give 37.05, where rounding the plain sum of 37.038 would give 37.04.
    EXPECT_EQ(cells(), "B1=金日興設備租賃有限公司\n"
                       "B2=臺北市內湖區瑞光路 358 巷 38 弄 36 號     TEL:02-2658-1234     FAX:02-2658-5678\n"
                       "A3=列印日期:2024.03.31/頁次:1\nB4=明細表\nA5=條件\nA6=類別 B6=客戶 C6=金額\n"
                       "A7=A B7=#1 C7=12.346\nC8=12.346\nB9=小計:共   2 筆 C9=24.7\n"
                       "A10=B B10=#1 C10=12.346\nB11=小計:共   1 筆 C11=12.35\nA12=總計:共   3 筆 C12=37.05");
}

TEST_F(SpreadsheetListing, RunsItsHooks)
{
    listing.cTitleprg = hook("title", "omyexcel.setCell(nrow++, 1, '抬頭')");
    listing.cPlistprg =
        hook("before", "const mark = '@' + row.kind + ncounter; csavedata = csavedata.replace('kind', mark)");
    // Setting cexitmark ends the listing after the second row, so the row of kind B is missing.
    // The extra line from eprint_l adds nothing to the sum, which stays 2 × 12.35 = 24.7.
    listing.cListprg = hook("after", "if (ncounter == 2) { eprint_l(); cexitmark = '1' }");
    listing.cEndprg = hook("end", "listdata(3, '#21,10,$' + atotsum[2] + '##21,10,@never#')");
    EXPECT_EQ(
        cells(),
        "A1=抬頭\nB2=明細表\nA3=類別 B3=客戶 C3=金額\nA4=A1 B4=#1 C4=12.346\nA5=A2 B5=#1 C5=12.346\nB6=#1\nA7=24.7");
}

TEST_F(SpreadsheetListing, EndsOnItsCondition)
{
    // The listing stops before the first row that meets the condition, so the total covers the two
    // rows of kind A.
    listing.cEndstatus = "kind = 'B'";
    listing.cEndprg = "*";
    listing.english = true;
    listing.cFldtype << "X,0,0010,21,10,00,隱藏,kind";
    EXPECT_THAT(cells(), EndsWith("A8=Total:   2 records C8=24.7"));
    EXPECT_THAT(outputOf("unzip", {"-p", path, "xl/worksheets/sheet1.xml"}).toStdString(),
                HasSubstr(R"(<col min="4" max="4" width="0" hidden="1")"));
}

TEST_F(SpreadsheetListing, WritesNothingOnAMistake)
{
    listing.cListprg = hook("after", "\nnosuch()");
    EXPECT_THAT(errorOf([&] { cells(); }).toStdString(), HasSubstr("after 第 2 行"));
    // The faulty hook is still set, but the malformed definition is what gets reported. Neither
    // attempt may leave a workbook behind.
    listing.cFldtype = {"C,0,0010,kind"};
    EXPECT_EQ(errorOf([&] { cells(); }), "欄位設定格式錯誤!C,0,0010,kind");
    EXPECT_FALSE(QFile::exists(path));
}
