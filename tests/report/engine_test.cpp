/*
 * Renders small layouts, written as strings, over sample rows and checks the text, the pages and
 * the boxes of what was placed. The usual path goes from layout and report through rendered() to a
 * Document, which is then asked for pageText, pages or find. In page text a tab parts the cells of
 * a line and a line feed ends it, so expected strings show arrangement as well as words. The
 * Paging tests start from renderFirstPage, where the order of calls matters, because asking for a
 * page or a count can lay out more pages.
 */
#include "report/samples.h"

#include "platform/whole_file.h"
#include "report/engine/layout.h"
#include "report/engine/typesetter.h"

using namespace kevra;
using namespace kevra::samples;
using testing::HasSubstr;
using testing::Not;

namespace {

std::string textOf(const Document& document, int page)
{
    return document.pageText(page).toStdString();
}

Report withText(const QString& text)
{
    return {.rows = {Row{{textField("memo"), text}}}};
}

} // namespace

TEST(Listing, HasHeadsOnEveryPageAndTotalsThatFoot)
{
    const Document document = rendered(referenceLayouts()[0], report(50));
    ASSERT_EQ(document.pageCount(), 2);
    for (int page = 0; page < 2; ++page) {
        EXPECT_THAT(textOf(document, page), HasSubstr("大類別\t全部\n品項代號\t品項名稱\t單位\t數量\t成本\t金額\n"));
        EXPECT_THAT(textOf(document, page), HasSubstr(QString("頁次 %1 / 2").arg(page + 1).toStdString()));
    }
    EXPECT_THAT(textOf(document, 0), HasSubstr("小計\t30\t37,038\n"));
    EXPECT_THAT(textOf(document, 1), HasSubstr("內湖倉（續）\n"));
    EXPECT_THAT(textOf(document, 1), HasSubstr("總計（共 50 筆）\t123\t151,856\n"));
}

TEST(Listing, CountsEachDocumentOnceAcrossPages)
{
    const Document document = rendered(referenceLayouts()[1], report(50));
    // The rows belong to 17 documents of 1,000 each, which gives the closing total of 17,000. A
    // document that runs over a page break would raise these figures if its amount were taken
    // again on the next page.
    EXPECT_EQ(allText(document).count("\t1,000\n"), 17);
    EXPECT_THAT(textOf(document, document.pageCount() - 1), HasSubstr("\t123\t17,000\n"));
    EXPECT_THAT(textOf(document, 2), HasSubstr("單據總額\n2024.03.05\tR14\t"))
        << "a page says whose lines it goes on with";
}

TEST(Listing, NeverEndsAPageWithAGroupHead)
{
    // The low paper gives many page breaks. The foot opens with the print date, so a head followed
    // directly by that date would be a head left alone at the bottom.
    const Document document = rendered("listing x\npaper 100 75\ngroup tradeno | head\ncolumn a | goodno", report(40));
    ASSERT_GT(document.pageCount(), 5);
    EXPECT_THAT(allText(document).toStdString(), Not(HasSubstr("head\n列印日期")));
}

TEST(Listing, NeverBeginsAPageWithATotalAlone)
{
    const QString layouts[] = {
        "listing x\npaper 100 90\ngroup stno | 倉\ncolumn a | goodno\ncolumn 量 | quantity | 8 total\nsign 甲 | 乙",
        "document x\npaper 120 100\ncolumn a | goodno\ncolumn 量 | quantity | 8 total\nremark 備註 | lcRemark\n"
        "sign 簽收"};
    // Item codes stand in the first column and start with four zeros for up to the 40 rows used
    // here. Without the multiline option, ^ would match at the start of the page text alone.
    const QRegularExpression row("^0000", QRegularExpression::MultilineOption);
    const QRegularExpression total("^(小計|總計|合計)", QRegularExpression::MultilineOption);
    for (const QString& layout : layouts) {
        // Enough lengths for the closing bands to meet the foot of a page in every way.
        for (int rows = 1; rows <= 40; ++rows) {
            const Document document = rendered(layout, report(rows));
            for (int page = 0; page < document.pageCount(); ++page) {
                const QString text = document.pageText(page);
                const qsizetype firstTotal = text.indexOf(total);
                EXPECT_TRUE(firstTotal < 0 || text.indexOf(row) < firstTotal)
                    << rows << " rows, page " << page + 1 << ":\n"
                    << text.toStdString();
            }
            EXPECT_EQ(allText(document).count(row), rows);
        }
    }
}

TEST(Listing, ATotalHidesItsZerosAsItsColumnDoes)
{
    // The quantities 1, 2 and 3 give the 6. The first sum is zero under nozero and leaves no cell
    // in the total lines; the last is zero without nozero and prints 0.
    const Document document = rendered("listing x\ngroup ctmno | {ctmno}\ncolumn 代號 | goodno\n"
                                       "column 無 | quantity * 0 | amount total nozero\n"
                                       "column 量 | quantity | total nozero\ncolumn 零 | quantity * 0 | amount total",
                                       report(3));
    EXPECT_THAT(textOf(document, 0), HasSubstr("\n小計\t6\t0\n"));
    EXPECT_THAT(textOf(document, 0), HasSubstr("\n總計（共 3 筆）\t6\t0\n"));
}

TEST(Listing, ALineOfFewerSharesKeepsToTheColumnsAboveIt)
{
    // The first line has shares 10 and 30, the second 10 and 10. Measured against the 40 above, 備註
    // starts a quarter of the way across, under 名稱; stretched over the width on its own 20, it
    // would start halfway.
    const Document document = rendered("listing x\ncolumn 代號 | goodno | 10\ncolumn 名稱 | goodname | 30\n"
                                       "line\ncolumn | | 10\ncolumn 備註 | goodno | 10",
                                       report(1));
    const auto left = [&](const QString& caption) { return document.find(caption).at(0).box.left(); };
    EXPECT_NEAR(left("備註"), left("名稱"), 0.01);
}

TEST(Document, EachCustomerHasPagesAndTotalsOfItsOwn)
{
    const Document document =
        rendered("document 對帳單\npaper 200 115\neach ctmno\nfield 客戶 | {ctmno} 共 {pages} 頁\n"
                 "column 項 | line\ncolumn 量 | quantity | total\nsign 簽收",
                 report(7));
    // Page numbers, page counts, line numbers and totals start afresh for each customer. C2 is
    // therefore page 1 of 1 on the third sheet, and its total is 3, not 13 + 3 = 16.
    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_THAT(textOf(document, 0), AllOf(HasSubstr("C1 共 2 頁"), HasSubstr("頁次 1 / 2")));
    EXPECT_THAT(textOf(document, 1),
                AllOf(HasSubstr("C1 共 2 頁"), HasSubstr("合計\t13\n簽收"), HasSubstr("頁次 2 / 2")));
    EXPECT_THAT(textOf(document, 2),
                AllOf(HasSubstr("C2 共 1 頁"), HasSubstr("1\t3\n合計\t3\n"), HasSubstr("頁次 1 / 1")));
}

TEST(Document, PrintsWithoutRowsAndWithRowsThatLackAField)
{
    for (const QString& layout : referenceLayouts())
        EXPECT_EQ(rendered(layout, report(0)).pageCount(), 1);
    Report mixed = report(1);
    // This row has no unit. The missing field comes out blank and the rest of the text stays,
    // which leaves the bare colon.
    mixed.rows.push_back({{textField("tradeno"), "上期未收"}});
    EXPECT_EQ(allText(rendered("detail 5\ntext 0 0 50 5 | {tradeno}:{unit}", mixed)), "R1:台\n上期未收:\n");
}

TEST(Text, LongerThanAPageIsSplitAndNothingIsLost)
{
    const QString memo = QString("租賃物應妥善保管，「如有毀損」應照價賠償。").repeated(150);
    const Document document = rendered(
        "paper 80 60\nmargins 5\ndetail 10\ntext 0 0 41 5 | {memo} | grow\ntext 0 5 41 5 | 完", withText(memo));
    ASSERT_GT(document.pageCount(), 3);
    EXPECT_EQ(allText(document).remove(u'\n'), memo + "完");
    for (const Page& page : document.pages()) {
        for (const PlacedText& text : page.texts) {
            // The paper is 60 high with margins of 5, so the body ends at 55; the 0.05 allows for
            // rounding.
            EXPECT_LE(text.box.bottom(), 55.05);
            for (const QString& line : text.lines()) {
                EXPECT_LE(Typesetter().width(line, text.font), 41.05);
                EXPECT_FALSE(QString("，。」").contains(line.front()) || line.endsWith("「")) << line.toStdString();
            }
        }
    }
}

TEST(Text, BreaksIntoTheFewestLinesAndSpreadsItsCharactersEvenlyOverThem)
{
    // A bar marks each expected break. Filling lines greedily would break 14 characters in 13.5
    // ems into 13 and 1, where 7 and 7 is wanted. Thirty half-width letters take 15 ems, so a box
    // of 14 breaks them into 15 and 15.
    const struct {
        const char* text;
        double ems; ///< The width of the box.
        const char* lines;
    } cases[] = {
        {"兆豐國際商業銀行台北復興分行", 13.5, "兆豐國際商業銀|行台北復興分行"},
        {"台灣高速鐵路股份有限公司", 11.5, "台灣高速鐵路|股份有限公司"},
        {"財團法人台灣營建研究院附設職業訓練中心", 17.5, "財團法人台灣營建研究|院附設職業訓練中心"},
        {"大同重型機具暨高空作業車租賃股份有限公司", 9.5, "大同重型機具暨|高空作業車租賃|股份有限公司"},
        // A half-width character is half as wide as the others.
        {"C00001 台灣高速鐵路股份有限公司", 14.5, "C00001 台灣高速|鐵路股份有限公司"},
        // Words stay whole where they fit, and a word wider than the box is broken evenly, too.
        {"ORIENT ENGINEERING SERVICES CO., LTD.", 17, "ORIENT ENGINEERING |SERVICES CO., LTD."},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", 14, "ABCDEFGHIJKLMNO|PQRSTUVWXYZABCD"},
        // Closing punctuation never begins a line.
        {"大同工程，永信機械", 7.5, "大同工程，|永信機械"},
        {"台灣高速鐵路股份有限公司", 12, "台灣高速鐵路股份有限公司"},
        {"第一行\n台灣高速鐵路股份有限公司", 11.5, "第一行|台灣高速鐵路|股份有限公司"},
    };
    Typesetter typesetter;
    const Font font;
    for (const auto& [text, ems, lines] : cases) {
        const QString wrapped = typesetter.wrapped(text, font, ems * font.em());
        // Wrapping adds a SoftBreak, while the text's own breaks stay line feeds; both become a
        // bar here. replace works in place, hence the copy of the const string.
        EXPECT_EQ(QString(wrapped).replace(SoftBreak, u'|').replace(u'\n', u'|').toStdString(), lines) << text;
    }
}

TEST(Text, NumbersShrinkWhereWordsAreCut)
{
    // Both boxes are 8 wide. The amount gets a smaller font until it fits, since a number short of
    // digits would read as another number; the words are cut and end in an ellipsis.
    const Document document = rendered("detail 5\ntext 0 0 8 5 | {123456789012} | amount grow\ntext 20 0 8 5 | {memo}",
                                       withText("長青營造股份有限公司"));
    EXPECT_EQ(textOf(document, 0), "123,456,789,012\t長青營…\n");
    for (const PlacedText& text : document.pages()[0].texts)
        EXPECT_LE(Typesetter().width(text.text, text.font), 8.02);
}

TEST(Text, IsFoundAcrossAWrap)
{
    const Document document =
        rendered("margins 0\ndetail 5\ntext 0 0 10 5 | {memo} | grow", withText("一二三四五六\nAb三"));
    const double em = Font().em();
    ASSERT_EQ(document.find("三").size(), 2);
    EXPECT_NEAR(document.find("三")[0].box.left(), 2 * em, 0.01);
    // The box takes three full-width characters, so 三 ends the first line and 四 begins the second.
    // The hit covers both lines, hence twice the line height.
    EXPECT_NEAR(document.find("三四").at(0).box.height(), 2 * Font().lineHeight(), 0.01);
    EXPECT_NEAR(document.find("aB").at(0).box.left(), 0, 0.01);
}

TEST(Labels, FillTheSheetAcrossThenDown)
{
    const Document sheets = rendered(referenceLayouts()[3], report(19));
    ASSERT_EQ(sheets.pageCount(), 2);
    const auto& codes = sheets.pages()[0].pictures;
    ASSERT_EQ(codes.size(), 18);
    // Labels run three across, so number 4, counted from 0, is the second in the second row: one
    // step of 67 to the right and one of 48 down. Filled downwards first, it would still be in the
    // first column.
    EXPECT_EQ(codes[4].box.topLeft() - codes[0].box.topLeft(), QPointF(67, 48));
    EXPECT_EQ(rendered("paper 101 38\nmargins 0\nlabels 1 101 38\ndetail 38", report(3)).pageCount(), 3);
}

TEST(Picture, KeepsItsProportionsAndMayBeMissing)
{
    const QTemporaryDir folder;
    QImage photo(40, 20, QImage::Format_RGB32);
    photo.fill(Qt::red);
    photo.save(folder.filePath("a.png"));
    ReportStyle withPhotos = style();
    withPhotos.picturePath = [&](const QString& name) { return folder.filePath(name); };
    const Layout layout =
        Layout::parse("margins 0\ndetail 30\npicture 0 0 30 30 | a.png\npicture 40 0 9 9 | b.png", "x");
    const Document document = render(layout, report(1), withPhotos);
    ASSERT_EQ(document.pages()[0].pictures.size(), 1);
    // The picture is twice as wide as high, so in a box of 30 by 30 it becomes 30 by 15 and is
    // centred, with its top at (30 - 15) / 2 = 7.5.
    EXPECT_EQ(document.pages()[0].pictures[0].box, QRectF(0, 7.5, 30, 15));
    EXPECT_EQ(document.pageImage(0, 25).pixelColor(15, 15), Qt::red);
}

TEST(Paging, APageAtATimeGivesThePagesOfAllAtOnce)
{
    // A listing, which counts its pages in the foot; statements that count theirs above it, each from page 1; labels.
    const std::pair<QString, int> cases[] = {
        {referenceLayouts()[0], 400},
        {"document 對帳單\npaper 200 115\neach ctmno\nfield 客戶 | {ctmno} 共 {pages} 頁\ncolumn 項 | line\n"
         "column 量 | quantity | total\nsign 簽收",
         60},
        {referenceLayouts()[3], 100}};
    for (const auto& [text, rows] : cases) {
        const Layout layout = Layout::parse(text, "test.rpt");
        const Document whole = render(layout, report(rows), style());
        const Document started = renderFirstPage(layout, report(rows), style());
        const int last = whole.pageCount() - 1;
        ASSERT_GT(last, 3) << text.toStdString();
        // This has to come before the next check, because reading the last page lays out the pages
        // before it.
        EXPECT_EQ(started.laidOutPages(), 1);
        EXPECT_EQ(started.pageText(last), whole.pageText(last)) << "the last page, asked for first";
        EXPECT_EQ(started.pageCount(), whole.pageCount());
        EXPECT_EQ(allText(started), allText(whole));
    }
}

TEST(Paging, GoesOnWhereItStoppedAndSetsNoRowTwice)
{
    std::vector<int> rowsDone;
    const Progress noting = [&](int done, int) { rowsDone.push_back(done); };
    const Document document =
        renderFirstPage(Layout::parse(referenceLayouts()[0], "test.rpt"), report(2000), style(), noting);
    EXPECT_FALSE(document.isLaidOut());
    EXPECT_EQ(document.finishedPages(), 0) << "its feet tell the number of pages, which is not known yet";
    // A copy without the foot, taken before the other pages are laid out and compared with the
    // finished page at the end.
    const Page first = document.laidOutPage(0);
    while (document.layOutPage(noting)) {
    }
    EXPECT_EQ(rowsDone, (std::vector{0, 500, 1000, 1500, 2000}));
    EXPECT_TRUE(document.isLaidOut());
    EXPECT_EQ(document.finishedPages(), document.pageCount());
    const auto feet = [](const Page& page) {
        return std::ranges::count(page.texts, BandKind::PageFoot, &PlacedText::band);
    };
    EXPECT_EQ(feet(first), 0);
    EXPECT_GT(feet(document.page(0)), 0);
    EXPECT_EQ(document.page(0).texts.size() - feet(document.page(0)), first.texts.size()) << "the foot, nothing else";
}

TEST(Paging, AFaultFurtherOnFailsWhateverNeedsThosePagesEachTime)
{
    Report report;
    for (int row = 0; row < 300; ++row)
        report.rows.push_back({{textField("shape"), row == 250 ? "bogus" : "quantity"}, {numberField("n"), row}});
    // The format name comes from the data, so the mistake shows when row 250 is set, not when the
    // layout is parsed or its first page laid out.
    const Document document =
        renderFirstPage(Layout::parse("detail 5\ntext 0 0 30 5 | {format(n, shape)}", "test.rpt"), report, style());
    // The second attempt must fail like the first; otherwise the pages before the fault would pass
    // for the whole document.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THAT(errorOf([&] { document.pageCount(); }).toStdString(),
                    HasSubstr("test.rpt 第 2 行:不明的格式「bogus」"));
    EXPECT_THAT(errorOf([&] { document.pageText(0); }).toStdString(), HasSubstr("bogus"));
    ASSERT_GT(document.laidOutPages(), 2);
    EXPECT_EQ(document.laidOutPage(0).texts.front().text, "0") << "what was laid out may still be shown";
}

TEST(Layout, WrittenBackPrintsTheSame)
{
    // Past the C++ escapes this holds an escaped bar, an escaped backslash before a plain n, and a
    // line break. Writing back must escape them again, or the bar would be read as the start of
    // the options.
    const QString odd =
        "let twice = quantity * 2\ndetail 9\ntext 0 0 90 9 | a\\|b\\\\n\\n{twice} | grow once=(left(goodno, 2)) "
        "empty=\"- -\" when quantity < 4";
    for (const QString& source : referenceLayouts() + QStringList(odd)) {
        const QString written = Layout::parse(source, "x").toText();
        EXPECT_EQ(Layout::parse(written, "x").toText(), written);
        EXPECT_EQ(allText(rendered(written, report(30))), allText(rendered(source, report(30))));
    }
}

TEST(Layout, MistakesNameFileAndLine)
{
    // Each layout has its mistake on the second line; a lone # fills the first where nothing else
    // is needed. Some show only once rows are set: cost / (quantity - 2) divides by zero at the
    // row whose quantity is 2. The fault in let a is reported at its own line, not at the column
    // that uses it.
    for (const char* layout :
         {"listing x\ncolumn a | nosuch", "listing x\ncolumn a | cost | 8 amout", "listing x\ncolum a | cost",
          "listing x\ncolumn a | cost / (quantity - 2)", "listing x\nsign {nosuch}", "listing x\ngroup nosuch",
          "listing x\nlet a = 1 / 0\ncolumn a | a", "#\ntext 0 0 1 1 | a", "detail 5\ntext 0 0 5 | a", "#\ngrouphead 5",
          "#\npaper 0 0", "detail 5\nbarcode 0 0 40 5 | {ctmname} | code39"})
        EXPECT_THAT(errorOf([&] { rendered(layout, report(3)); }).toStdString(), HasSubstr("test.rpt 第 2 行"))
            << layout;
    EXPECT_THAT(errorOf([] { rendered("pagehead 400\ndetail 5", report(1)); }).toStdString(),
                HasSubstr("沒有列印資料的空間"));
}

TEST(Layout, IsTakenFromTheInstallationsFolder)
{
    const QTemporaryDir folder;
    ReportStyle own = style();
    own.layoutFolder = folder.path();
    EXPECT_THAT(errorOf([&] { render(report(1), own); }).toStdString(), HasSubstr("sample.rpt"));
    // The file is found although its name is in capitals. The byte order mark has a literal of its
    // own because \xBF would otherwise take the d and e of detail as further hex digits.
    writeWholeFile(folder.filePath("SAMPLE.RPT"), "\xEF\xBB\xBF"
                                                  "detail 5\r\ntext 0 0 50 5 | 自訂\r\n");
    EXPECT_EQ(allText(render(report(1), own)), "自訂\n");
    // The layout is read again for each render, so the new content counts at once. Byte 0xA6
    // cannot begin a character in UTF-8.
    writeWholeFile(folder.filePath("SAMPLE.RPT"), "detail 5\ntext 0 0 50 5 | \xA6\xDB\n");
    EXPECT_THAT(errorOf([&] { render(report(1), own); }).toStdString(), HasSubstr("第 2 行:檔案須以 UTF-8"));
}

TEST(Layout, EveryShippedOneIsSoundAndNamedOnce)
{
    // removeDuplicates returns how many entries it took out, so 0 means that no name occurs twice.
    EXPECT_EQ(shippedLayouts().removeDuplicates(), 0);
    for (const QString& name : shippedLayouts())
        EXPECT_EQ(errorOf([&] { render({.layout = name}, style()); }).toStdString(), "no error");
}
