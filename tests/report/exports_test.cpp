/*
 * Exports rendered documents to files and reads them back, mostly with command-line tools, so that
 * the checks rest on what another program finds in them. The fixture renders one listing of two
 * pages and gives each test a temporary folder; exported() writes there and returns the first path
 * it gets back. Other tests cover printing, page ranges, CSV from plain rows and export scripts.
 * Several look at what is left in the folder after a failure, where the old file must be unchanged
 * and no partial file may remain.
 */
#include "report/samples.h"

#include "platform/whole_file.h"
#include "report/exports/export_program.h"
#include "report/exports/printing.h"
#include "store/database.h"
#include "support/small_disk.h"

#include <QPrinter>

using namespace kevra;
using namespace kevra::samples;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

class Exports : public testing::Test {
protected:
    QString exported(const Document& document, ExportFormat format, PageRange pages = {}) const
    {
        // Pictures come as one file per page, so for them this is the picture of the first page.
        return exportDocument(document, format, folder.filePath("output." + fileExtension(format)), pages).first();
    }
    static std::string bytesOf(const QString& path) { return readWholeFile(path).toStdString(); }
    static std::string pdfText(const QString& path, const QStringList& options = {})
    {
        return outputOf("pdftotext", options + QStringList{"-layout", path, "-"}).toStdString();
    }
    // Hidden files are listed too, so a temporary file left behind under a dotted name would show.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
    QString program(const QByteArray& source) const
    {
        // Each call overwrites the same script, so a program has to be run before the next one is
        // made.
        writeWholeFile(folder.filePath("ex.js"), source);
        return folder.filePath("ex.js");
    }

    const QTemporaryDir folder;
    const Document listing = rendered(referenceLayouts()[0], report(50));
};

} // namespace

TEST_F(Exports, PdfHoldsTheRightCharacters)
{
    EXPECT_THAT(pdfText(exported(listing, ExportFormat::Pdf)),
                AllOf(HasSubstr("金日興設備租賃有限公司"), HasSubstr("工程用鋁合金高空"), HasSubstr("151,856")));
    // Text taken out of a PDF depends on how its glyphs are mapped back to characters. Some of
    // these share their shape with a radical that has a code of its own, and fi may be set as a
    // ligature.
    const Document radicals = rendered("summary 9\ntext 0 0 90 9 | 長青食品一二人月車 fi-0", {});
    EXPECT_THAT(pdfText(exported(radicals, ExportFormat::Pdf)), HasSubstr("長青食品一二人月車 fi-0"));
    // A range that goes past the end is cut to the pages there are, here page 2 alone.
    EXPECT_THAT(pdfText(exported(listing, ExportFormat::Pdf, {2, 9})),
                AllOf(HasSubstr("2 / 2"), Not(HasSubstr("1 / 2"))));
}

TEST_F(Exports, PdfHonoursItsPasswords)
{
    // bz_rpt2pdf finds the layout through the folder, so the file has to be there before the call.
    writeWholeFile(folder.filePath("sample.rpt"), "summary 9\ntext 0 0 90 9 | 金額");
    const QString path = folder.filePath("a.pdf");
    bz_rpt2pdf(report(1), {.layoutFolder = folder.path()}, path, {"open", "own"});
    EXPECT_EQ(pdfText(path), "");
    EXPECT_THAT(pdfText(path, {"-upw", "open"}), HasSubstr("金額"));
    EXPECT_THAT(pdfText(path, {"-opw", "own"}), HasSubstr("金額"));
    bz_rpt2pdf(report(1), {.layoutFolder = folder.path()}, path, {.user = "open"});
    EXPECT_EQ(pdfText(path, {"-opw", ""}), "");
}

TEST_F(Exports, BarcodesAreReadBack)
{
    const Document codes = rendered("summary 200\nbarcode 0 0 60 15 | Ab-0012\nbarcode 0 30 60 15 | R001 | code39\n"
                                    "barcode 0 60 40 15 | 471000000001 | ean\nbarcode 0 90 40 15 | 12345670 | ean\n"
                                    "barcode 0 120 30 30 | KEVRA 1 | qr",
                                    {});
    outputOf("pdftoppm",
             {"-r", "200", "-png", "-singlefile", exported(codes, ExportFormat::Pdf), folder.filePath("p")});
    for (const QString& picture : {folder.filePath("p.png"), exported(codes, ExportFormat::Jpeg)}) {
        // Twelve digits get their check digit added: 471000000001 weighs 5 + 3 × 8 = 29, so 1
        // follows to make 30. The eight digits of 12345670 already end in theirs. The order in
        // which the scanner reports the codes does not matter.
        EXPECT_THAT(outputOf("zbarimg", {"-q", picture}).split(u'\n', Qt::SkipEmptyParts),
                    testing::UnorderedElementsAre("CODE-128:Ab-0012", "CODE-39:R001", "EAN-13:4710000000011",
                                                  "EAN-8:12345670", "QR-Code:KEVRA 1"));
    }
}

TEST_F(Exports, WorkbookHasNumbersAsNumbersAndCodesAsText)
{
    const QString sheet =
        outputOf("unzip", {"-p", exported(listing, ExportFormat::Workbook), "xl/worksheets/sheet1.xml"});
    // Codes are stored as text, which keeps their leading zeros, and numbers without the thousands
    // separators they have in print.
    EXPECT_THAT(sheet.toStdString(),
                AllOf(HasSubstr("<t>000001</t>"), HasSubstr("<v>1234.5</v>"), HasSubstr("腳輪），室內外")));
    EXPECT_TRUE(sheet.contains(QRegularExpression(R"(r="F\d+" s="\d+"><v>151856<)")));
    // The head is printed on both pages but stands once in the sheet.
    EXPECT_EQ(sheet.count("品項名稱"), 1);
}

TEST_F(Exports, WorkbookPrintsAsTheReportDoes)
{
    const QString book = exported(rendered(referenceLayouts()[1], report(50)), ExportFormat::Workbook);
    const auto part = [&](const char* name) { return outputOf("unzip", {"-p", book, name}).toStdString(); };
    EXPECT_THAT(part("xl/workbook.xml"),
                AllOf(HasSubstr(R"(<sheet name="期間租賃明細表")"), HasSubstr("_xlnm.Print_Titles")));
    const std::string sheet = part("xl/worksheets/sheet1.xml");
    EXPECT_THAT(sheet, AllOf(HasSubstr(R"(orientation="landscape")"), HasSubstr(R"(paperSize="9")"),
                             HasSubstr(R"(<pageMargins left="0.47)")));
    EXPECT_THAT(part("xl/styles.xml"), AllOf(HasSubstr(R"(formatCode="yyyy\.mm\.dd")"), HasSubstr("Noto Sans CJK TC")));
    // Spreadsheets store a date as a count of days, and 45356 is 2024-03-05; the cell style turns
    // it into 2024.03.05.
    EXPECT_TRUE(QString::fromStdString(sheet).contains(QRegularExpression(R"(<c r="A\d+" s="\d+"><v>45356</v>)")))
        << "a date is a date";

    const std::string document =
        outputOf("unzip", {"-p", exported(rendered(referenceLayouts()[2], report(3)), ExportFormat::Workbook),
                           "xl/worksheets/sheet1.xml"})
            .toStdString();
    EXPECT_THAT(document,
                AllOf(HasSubstr("<t>客戶名稱</t>"), HasSubstr("<t>下單日期</t>"), Not(HasSubstr("<t>客戶名稱　"))))
        << "a caption and its value are cells of their own";
}

TEST_F(Exports, FilesAreTitledAfterTheReportAndReadableAlike)
{
    const QString pdf = exported(listing, ExportFormat::Pdf);
    EXPECT_THAT(outputOf("pdfinfo", {pdf}).toStdString(), HasSubstr("品項分倉庫存表"));
    EXPECT_THAT(bytesOf(exported(listing, ExportFormat::Html)), HasSubstr("<title>品項分倉庫存表</title>"));
    // Compared with each other and not with a fixed mode, since the permissions of a new file
    // depend on the user's settings.
    EXPECT_EQ(QFile(exported(listing, ExportFormat::Jpeg)).permissions(), QFile(pdf).permissions());
}

TEST_F(Exports, DataIsOnlyEverText)
{
    // The memo holds what has a meaning to one format or another: a tag and an ampersand for HTML,
    // braces and a backslash for RTF, and %1, which QString::arg would fill in.
    const Document document =
        rendered("detail 9\ntext 0 0 150 9 | {memo}", {.rows = {Row{{textField("memo"), "<b>&%1{\\par}金"}}}});
    EXPECT_THAT(bytesOf(exported(document, ExportFormat::Html)), HasSubstr(">&lt;b&gt;&amp;%1{\\par}金</p>"));
    // RTF writes a character as a signed 16-bit number: 金 is 37329, and 37329 - 65536 = -28207.
    EXPECT_THAT(bytesOf(exported(document, ExportFormat::WordProcessor)), HasSubstr(R"(<b>&%1\{\\par\}\u-28207?)"));
    EXPECT_EQ(bytesOf(exported(document, ExportFormat::Text)), "\xEF\xBB\xBF<b>&%1{\\par}金\r\n");
}

TEST_F(Exports, PicturesAreNumberedByPage)
{
    exported(listing, ExportFormat::Jpeg);
    // The page number goes before an ending of .JPG, while another ending stays part of the name.
    // The range does not narrow pictures: both pages come out.
    exportDocument(listing, ExportFormat::Jpeg, folder.filePath("report.jpg"), {1, 1});
    EXPECT_EQ(files(), QStringList({"output1.JPG", "output2.JPG", "report.jpg1.JPG", "report.jpg2.JPG"}));
}

TEST_F(Exports, SavedDocumentOpensAgainUnlessDamaged)
{
    Document saved = listing;
    saved.append(rendered(referenceLayouts()[3], report(2)));
    for (const ExportFormat format : {ExportFormat::Portable, ExportFormat::Xml}) {
        const QString path = exported(saved, format);
        const Document loaded = loadDocument(path);
        EXPECT_EQ(allText(loaded), allText(saved));
        EXPECT_EQ(loaded.pages()[0].texts.back().font, saved.pages()[0].texts.back().font);
        EXPECT_EQ(loaded.pages()[0].shapes.size(), saved.pages()[0].shapes.size());
        // The listing has two pages, so index 2 is the appended sheet of labels, and the
        // comparison covers its pictures too.
        EXPECT_EQ(loaded.pageImage(2, 50), saved.pageImage(2, 50));
        writeWholeFile(path, readWholeFile(path).chopped(200));
        EXPECT_THAT(errorOf([&] { loadDocument(path); }).toStdString(), HasSubstr(path.toStdString()));
    }
}

TEST_F(Exports, AFailureIsToldAndLeavesTheOldFile)
{
    const QString path = folder.filePath("old");
    writeWholeFile(path, "old");
    for (int each = 0; each <= int(ExportFormat::Xml); ++each) {
        const auto format = ExportFormat(each);
        // The path runs through a regular file as if it were a folder, so nothing can be created
        // there.
        EXPECT_THAT(errorOf([&] { exportDocument(listing, format, path + "/x"); }).toStdString(),
                    HasSubstr("無法寫入"));
        // Pictures are left out because the range does not narrow them and their names carry a
        // page number, so they would not replace this file.
        if (format != ExportFormat::Jpeg) {
            EXPECT_THAT(errorOf([&] {
                            exportDocument(listing, format, path, {5, 9});
                        }).toStdString(),
                        HasSubstr("共 2 頁"));
            EXPECT_THROW(exportDocument(listing, format, path, {}, [](int, int) { throw Error("stop"); }), Error);
        }
    }
    EXPECT_EQ(files(), QStringList("old"));
    EXPECT_EQ(bytesOf(path), "old");

    const auto failsOnPage = [](int page) {
        return [page](int done, int) {
            if (done == page)
                throw Error("stop");
        };
    };
    // The failure comes at page 2, when the picture of page 1 is already done and has to be taken
    // away again.
    EXPECT_THROW(exportDocument(listing, ExportFormat::Jpeg, folder.filePath("p.JPG"), {}, failsOnPage(2)), Error);
    EXPECT_EQ(files(), QStringList("old")) << "no picture of the first page stays behind";
}

TEST_F(Exports, OnAFullDiskEveryFormatSaysSoAndLeavesTheOldFiles)
{
    const QString full = folder.filePath("full");
    QDir().mkpath(full);
    const SmallDisk disk(full, 64);
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a small file system";
    const QString path = full + "/old";
    // The old files are written before fill(), as there is no room for them afterwards.
    writeWholeFile(path, "old");
    writeWholeFile(path + "1.JPG", "page");
    disk.fill();
    for (int each = 0; each <= int(ExportFormat::Xml); ++each) {
        try {
            exportDocument(listing, ExportFormat(each), path);
            ADD_FAILURE() << fileExtension(ExportFormat(each)).toStdString() << " said it was written";
        } catch (const Error& error) {
            EXPECT_TRUE(isDiskFull(error)) << error.message().toStdString();
            // The message has to name the file that was asked for and not the temporary one being
            // written.
            EXPECT_THAT(
                error.message().toStdString(),
                AllOf(HasSubstr("磁碟空間不足"), HasSubstr(full.toStdString() + "/old"), Not(HasSubstr(".part"))));
        }
    }
    EXPECT_EQ(bytesOf(path), "old");
    EXPECT_EQ(bytesOf(path + "1.JPG"), "page");
    EXPECT_EQ(QDir(full).entryList(QDir::Files), QStringList({"filler", "old", "old1.JPG"}));
}

TEST_F(Exports, PrintsARangeOnItsOwnPaperOrSaysWhyNot)
{
    QPrinter printer;
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    // The reversed range is read as 2 to 9 and cut to the document's end, which leaves two pages.
    // 842 x 595 points is A4 landscape.
    printDocument(rendered(referenceLayouts()[1], report(50)), printer, PageRange::parse("9-2"));
    EXPECT_THAT(outputOf("pdfinfo", {printer.outputFileName()}).simplified().toStdString(),
                AllOf(HasSubstr("Pages: 2 "), HasSubstr("842 x 595")));
    printer.setOutputFileName(folder.filePath("missing/printed.pdf"));
    EXPECT_THAT(errorOf([&] { printDocument(listing, printer); }).toStdString(), HasSubstr("無法列印"));
}

TEST(PageRange, IsReadAsTyped)
{
    // Zeros for both ends stand for the whole document. A zero at the start counts as page 1, a
    // zero at the end repeats the first page, and reversed ends are swapped.
    const std::tuple<const char*, int, int> cases[] = {
        {"ALL", 0, 0}, {"", 0, 0}, {"0-3", 1, 3}, {"7-0", 7, 7}, {"  9-5  ", 5, 9}};
    for (const auto& [text, first, last] : cases)
        EXPECT_EQ(std::pair(PageRange::parse(text).first, PageRange::parse(text).last), std::pair(first, last)) << text;
}

TEST_F(Exports, CsvIsQuotedRunsNoFormulaAndKeepsCodesAndDatesAsASpreadsheetReadsThem)
{
    const Rows rows{{{textField("Name"), "金,\"a\"\nb"}, {numberField("n"), -1.5_d}},
                    {{textField("Name"), "=1+1"}, {dateField("d"), QDate(2024, 3, 1)}},
                    {{textField("Name"), "07131039"}, {dateField("d"), QDate()}}};
    exportCsv(rows, folder.filePath("a.csv"));
    // The columns are the fields of all rows together, in the order they first appear, with names
    // in lower case. The apostrophe keeps =1+1 from being worked out, and the =\"...\" form keeps
    // the leading zero of a code. A field the row lacks gives an empty pair of quotes, an invalid
    // date nothing.
    EXPECT_EQ(bytesOf(folder.filePath("a.csv")), "\xEF\xBB\xBF\"name\",\"n\",\"d\"\r\n\"金,\"\"a\"\"\nb\",-1.5,\"\"\r\n"
                                                 "\"'=1+1\",\"\",2024-03-01\r\n\"=\"\"07131039\"\"\",\"\",\r\n");
}

TEST_F(Exports, ProgramsWriteIntoTheirFolderOnly)
{
    const QString workbook = runExportProgram(program(readWholeFile(ExportTemplate)), report(2), folder.path());
    EXPECT_THAT(outputOf("unzip", {"-p", workbook, "xl/worksheets/sheet1.xml"}).toStdString(),
                AllOf(HasSubstr("<t>goodno</t>"), HasSubstr("<t>000002</t>"), HasSubstr("<v>45356</v>")));
    const QString csv = program("writeCsv('a', [[values.xbeginno, rows[1].quantity * 0.1 + 0.1]])");
    // In binary floating point 2 * 0.1 + 0.1 comes to 0.30000000000000004; the file has to say
    // 0.3.
    EXPECT_EQ(bytesOf(runExportProgram(csv, report(2), folder.path())), "\xEF\xBB\xBF\"=\"\"0001\"\"\",0.3\r\n");
    // The three fail in turn on a path that leaves the folder, on a row that is not an array, and
    // on an unknown function after a file was already asked for.
    for (const char* source : {"\nwriteCsv('../a', [])", "\nwriteCsv('a', [1])", "writeCsv('b', [[1]])\nnosuch()"}) {
        EXPECT_THAT(errorOf([&] { runExportProgram(program(source), report(1), folder.path()); }).toStdString(),
                    HasSubstr("ex.js 第 2 行"));
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("b.csv"))) << "a program that fails writes nothing";
}
