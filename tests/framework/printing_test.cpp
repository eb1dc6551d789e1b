/*
 * Drives a report of nine pages through its print bar, range chooser, preview, previewer, export
 * and direct output, and checks what comes out at the other end. Printed pages are read back from
 * a tray as a string of page numbers, files from the scratch folders, and questions and failures
 * from the station's messages. The fixture opens the report window before each test, and a test
 * that wants another window in its place leaves the report first. Messages and dialogs have to be
 * answered in the order in which they appear, as each step starts from the window left in front.
 */
#include "framework/printing/direct_output.h"
#include "framework/printing/page_setup_rows.h"
#include "framework/printing/page_view.h"
#include "framework/printing/printer.h"
#include "framework/printing/printer_setup.h"
#include "report/engine/layout.h"
#include "report_bench.h"
#include "support/stand_in_opener.h"

#include <QLabel>
#include <QPageSetupDialog>
#include <QScrollArea>
#include <QTextLayout>

namespace kevra {

using testing::ElementsAre;
using testing::HasSubstr;

class Printing : public ReportBench {
protected:
    /// "589" for the pages 5, 8 and 9.
    QString printedPages()
    {
        QString numbers;
        // A page's number is what follows its first G, so a page that holds G5 adds "5".
        for (const QString& page : tray.take())
            numbers += page.section(u'G', 1).trimmed();
        return numbers;
    }
    // The range window must be open already; the line break at the end confirms it.
    void chooseRange(const QString& range) { station.window("getppage").choose({}, "頁數").keys(range + "\n"); }
    Window previewer()
    {
        report.press("報表轉檔");
        return station.window("kvpreview");
    }
    // Handed out by value, so a test can cut its rows without changing the report on the screen.
    // The cast throws if the window is not a report's.
    Report built() { return dynamic_cast<ReportScreen&>(report.screen()).report(); }
    // The workspace's shared printer, so a change made through it holds for the printing that
    // follows.
    Printer& printer() { return station.mainWindow().workspace().shared<Printer>(); }

    // Initialised after the base class, whose station it needs.
    Window report = station.ask("pbench");
};

TEST_F(Printing, ThePrintBarTakesARangeAsTyped)
{
    report.shot("print_bar").press("印表列印");
    EXPECT_EQ(printedPages(), "123456789");
    // A range that starts at 0 and an empty one both print the whole report.
    for (const auto& [range, pages] : {std::pair("5-7", "567"), {"0-5", "123456789"}, {"", "123456789"}}) {
        report.rightClick("印表列印");
        chooseRange(range);
        EXPECT_EQ(printedPages(), pages) << range;
    }
    report.rightClick("印表列印");
    // The print bar refuses a range that runs backwards and prints nothing, where the previewer
    // turns the same range round.
    chooseRange("9-5");
    station.expectMessage("9-5").ok();
    EXPECT_EQ(printedPages(), "");
}

TEST_F(Printing, EscPrintsNothingAndTheCloseBoxEverything)
{
    report.rightClick("印表列印");
    station.window("getppage").key(Qt::Key_Escape);
    EXPECT_EQ(printedPages(), "");
    report.rightClick("印表列印");
    closeByFrame(station.window("getppage"));
    EXPECT_EQ(printedPages(), "123456789");
}

TEST_F(Printing, TheRangeChooserAnswersWhatItsBoxHolds)
{
    // The report is left first, so that the chooser is asked for on its own and its answer can be
    // read from the station.
    report.press("結束離開");
    station.ask("getppage").key(Qt::Key_Return);
    EXPECT_EQ(station.answered()->key, "ALL");
    station.ask("getppage")
        .choose({}, "頁數")
        .keys("3-4")
        .choose({}, "全部")
        .choose({}, "頁數")
        .shot("getppage")
        .press("確定列印");
    // Going to 全部 and back gives up the typed 3-4: the box starts again from 1-100.
    EXPECT_EQ(station.answered()->key, "1-100");
    // Delete clears the range and the mask drops the x, so with nothing on either side the answer
    // is a bare dash.
    station.ask("getppage").choose({}, "頁數").key(Qt::Key_Delete).keys("x\n");
    EXPECT_EQ(station.answered()->key, "-");
}

TEST_F(Printing, TheRangeChooserNamesAKeyItsMaskDropsAndKeepsTheRangeItHolds)
{
    report.press("結束離開");
    // The key that is dropped leaves the rest alone: "x" keeps the 1-100 that was there, and
    // "3-4-" loses its second dash and answers 3-4.
    for (const auto& [typed, told, answered] : {std::tuple{"x", "「x」不可輸入,此欄只能輸入數字與「-」", "1-100"},
                                                {"3-4-", "「-」不可輸入,此欄只能輸入數字與「-」", "3-4"},
                                                {"3-4", "", "3-4"}}) {
        Window chooser = station.ask("getppage").choose({}, "頁數");
        // A tip left from the case before would otherwise be taken for this one's, above all in
        // the last case, which expects none.
        QToolTip::hideText();
        chooser.keys(typed);
        EXPECT_EQ(shownTip(), told) << typed;
        chooser.key(Qt::Key_Return);
        EXPECT_EQ(station.answered()->key, answered) << typed;
    }
}

TEST_F(Printing, ThePreviewerCorrectsARange)
{
    Window window = previewer();
    // A start of 0 becomes page 1, an end of 0 leaves the start page alone, and 9-5 is turned into
    // 5-9.
    for (const auto& [range, pages] : {std::pair("0-3", "123"), {"7-0", "7"}, {"9-5", "56789"}}) {
        window.press("列印");
        chooseRange(range);
        EXPECT_EQ(printedPages(), pages) << range;
    }
}

TEST_F(Printing, WhoMayNotPrintMayNotPrintFromAPreview)
{
    report.press("結束離開");
    // The rights belong to the cell at which the window is then opened, so the grant comes before
    // the window.
    station.grant({1, 1}, "1011111111");
    Window denied = station.ask("pbench", {.cell = Cell{1, 1}});
    EXPECT_FALSE(denied.offers("印表列印"));
    denied.press("報表轉檔");
    // The previewer opens all the same, but it follows the rights of the report it came from.
    EXPECT_FALSE(station.window("kvpreview").offers("列印"));
}

TEST_F(Printing, APreviewTurnsPagesAndFinds)
{
    report.press("螢幕預視");
    Window window = station.window("preview");
    EXPECT_EQ(window.key(Qt::Key_PageDown).text("page"), "2");
    EXPECT_EQ(window.press("最後一頁").text("page"), "9");
    EXPECT_EQ(window.fill("page", "4").key(Qt::Key_Return).press("顯示整頁").text("page"), "4");
    // The search takes no notice of case: "g7" finds G7 on page 7.
    EXPECT_EQ(window.key(Qt::Key_F, Qt::ControlModifier).keys("g7\n").text("page"), "7");
    // The search starts on page 7 and ends on page 1, so it goes on from the last page to the
    // first.
    EXPECT_EQ(window.fill("seek", "品項").keys("\n\n\n\n").shot("preview").text("page"), "1");
    window.fill("seek", "none\n");
    station.expectMessage("找不到").ok();
    EXPECT_FALSE(window.key(Qt::Key_Escape).isOpen());
}

TEST_F(Printing, APreviewShowsItsFirstPageWhileTheRestAreLaidOut)
{
    constexpr int Pages = 300;
    constexpr auto Fault = textField("lcFault");
    // With the fault asked for, row 250 names a format that does not exist. It lies far behind the
    // first page, so the preview still opens and the fault shows once the later pages are laid
    // out.
    const auto build = [=](Context&, const Row& criteria) {
        Report report{"rpmany"};
        for (int number = 1; number <= Pages; ++number)
            report.rows.push_back(
                {{goods::goodno, QString("G%1").arg(number)},
                 {textField("shape"), number == 250 && criteria[Fault] == "1" ? "bogus" : "quantity"}});
        return report;
    };
    station.registry().add("pmany", ReportForm{"多頁報表", getkey("出錯", Fault), build});
    // Each row has its own goodno and each group starts a new page, so 300 rows make 300 pages.
    // The format's name comes from the row, which lets a single row be wrong.
    write("rpt/rpmany.rpt", "margins 10\n"
                            "group goodno | newpage\n"
                            "detail 10\n"
                            "  text 0 0 30 6 | {format(1, shape)}\n"
                            "  text 40 0 30 6 | {goodno}\n");
    // The numbers are joined without separators, as printedPages() joins them: 9 + 180 + 603 = 792
    // digits for 300 pages.
    QString everyPage;
    for (int page = 1; page <= Pages; ++page)
        everyPage += QString::number(page);
    // Held back until the test has looked, however long the machine takes to show the window.
    const auto held = std::make_shared<bool>(true);
    // The flag is shared because the context, which belongs to the fixture, keeps this function
    // after the test's own variables are gone.
    station.context().laysOutInTurn = [held] { return !*held; };
    const auto view = [](Window& window) -> PageView& { return *window.screen().findChild<PageView*>(); };
    // Holds the layout back anew for each preview, so the checks see the window with its first
    // page alone.
    const auto preview = [&, this] {
        *held = true;
        station.window("pmany").press("螢幕預視");
        Window window = station.window("preview");
        EXPECT_FALSE(view(window).isLaidOut()) << "only the first page before the window is shown";
        EXPECT_EQ(window.text("page"), "1");
        return window;
    };
    const auto printAll = [this](Window& window) {
        window.press("列印");
        station.window("getppage").press("確定列印");
    };
    report.press("結束離開");
    station.ask("pmany");

    Window window = preview();
    // Asking for the last page lays out the rest at once, though the layout in turn is still held
    // back.
    EXPECT_EQ(window.press("最後一頁").text("page"), QString::number(Pages));
    EXPECT_EQ(view(window).pageCount(), Pages);
    window.key(Qt::Key_Escape);

    window = preview();
    *held = false;
    // Waits for a second page and no more, so that printing may start in the middle of the layout
    // and still has to deliver every page.
    actUntil([&] { return view(window).pageCount() > 1; }, "a page laid out while the window waits");
    printAll(window);
    EXPECT_EQ(printedPages(), everyPage);
    window.key(Qt::Key_Escape);

    // The criteria window is still open behind the preview, so the next preview is built with the
    // fault.
    station.window("pmany").type("出錯", "1");
    window = preview();
    printAll(window);
    station.expectMessage("不明的格式「bogus」").ok();
    EXPECT_EQ(printedPages(), "") << "no part of a report that cannot be laid out";
}

TEST_F(Printing, ThePreviewerWritesEveryKindOfFile)
{
    Window window = previewer().shot("kvpreview");
    for (const auto& [button, file] : {std::pair("Excel", "output.xlsx"),
                                       {"Word", "output.rtf"},
                                       {"PDF", "output.pdf"},
                                       {"HTML", "output.html"},
                                       {"TXT", "output.txt"},
                                       {"Kevra", "output.krp"}}) {
        // The first round is escaped and must leave no file; the second takes the options as they
        // stand.
        window.press(button);
        station.window("frmoptions").key(Qt::Key_Escape);
        EXPECT_FALSE(QFile::exists(path(file)));
        window.press(button);
        station.window("frmoptions").key(Qt::Key_Return);
        EXPECT_GT(QFileInfo(path(file)).size(), 0) << file;
    }

    window.press("TXT");
    // The loop above has written output.txt already, hence the question about overwriting.
    station.window("frmoptions").choose({}, "頁次:").fill("cPagescope", "2-3").shot("frmoptions").press("產生檔案");
    station.expectMessage("是否覆蓋").answer(Answer::Yes);
    window.key(Qt::Key_Space);
    // The range includes its last page: 2-3 has G3 and no longer G4.
    EXPECT_TRUE(read("output.txt").contains("G3") && !read("output.txt").contains("G4"));

    window.press("JPG");
    station.window("frmoptions").shot("frmoptions_jpg").press("產生檔案");
    // Pictures hold one page each, so the nine pages make nine files, and the message names the
    // first.
    station.expectMessage("轉檔完成,共轉    9張,主檔名為:" + path("output1.JPG") + "....").ok();
}

TEST_F(Printing, ThePreviewerShowsEveryToolInTheProgramWindowOfTheSmallestDisplay)
{
    Window window = previewer();
    Screen& screen = window.screen();
    EXPECT_TRUE(screen.isMaximized());
    // Maximised in the program's window of a display 1024 wide.
    act([&] {
        // The maximised state goes first, as the window would otherwise keep the size of the
        // display.
        screen.setWindowState(Qt::WindowNoState);
        screen.resize(1024, 740);
    });
    window.shot("kvpreview_1024");
    const auto* body = screen.findChild<QScrollArea*>("body");
    ASSERT_TRUE(body);
    EXPECT_LE(body->widget()->width(), body->viewport()->width()) << "no sideways scroll";
    QStringList inSight;
    for (const QAbstractButton* button : screen.findChildren<QAbstractButton*>()) {
        // The button's whole rectangle must lie in the viewport, in the viewport's own
        // coordinates, so one that is cut off at the edge counts as out of sight. The & that marks
        // a shortcut is taken out before the names are compared.
        if (button->isVisible()
            && body->viewport()->rect().contains(QRect(button->mapTo(body->viewport(), QPoint()), button->size())))
            inSight << QString(button->text()).remove(u'&');
    }
    for (const char* tool : {"列印", "開啟", "Excel", "Word", "PDF", "HTML", "JPG", "TXT", "Kevra", "郵件", "結束"})
        EXPECT_TRUE(inSight.contains(tool)) << tool;
    window.press("TXT");
    station.window("frmoptions").key(Qt::Key_Return);
    EXPECT_GT(QFileInfo(path("output.txt")).size(), 0);
    window.press("結束");
    EXPECT_FALSE(window.isOpen());
}

TEST_F(Printing, TheConversionHintEndsOnALineOfMoreThanOneCharacter)
{
    Window window = previewer();
    for (const char* button : {"Excel", "Word", "PDF", "HTML", "JPG", "TXT", "Kevra"}) {
        window.press(button);
        Window options = station.window("frmoptions").shot(QString("frmoptions_") + button);
        const QList<QLabel*> labels = options.screen().findChildren<QLabel*>();
        // The hint is recognised as the first label that wraps its words.
        const auto hint = std::ranges::find_if(labels, &QLabel::wordWrap);
        ASSERT_NE(hint, labels.end()) << button;
        // Laid out as the label lays it out, line by line.
        QTextLayout text((*hint)->text(), (*hint)->font());
        QTextOption wrapping;
        wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        text.setTextOption(wrapping);
        text.beginLayout();
        std::vector<int> lengths;
        // createLine() gives an invalid line once the text is used up. The width is set before the
        // length is read, as it decides how many characters the line takes.
        for (QTextLine line = text.createLine(); line.isValid(); line = text.createLine()) {
            line.setLineWidth((*hint)->contentsRect().width());
            lengths.push_back(line.textLength());
        }
        text.endLayout();
        // A hint of 41 characters on lines of 20 would have the lengths 20, 20 and 1, and fail for
        // its lone last character.
        EXPECT_GT(lengths.back(), 1) << button << ": " << (*hint)->text().right(lengths.back()).toStdString();
        options.key(Qt::Key_Escape);
    }
}

TEST_F(Printing, ASavedDocumentIsShownButTheReportIsPrinted)
{
    Report other = built();
    // Two rows make a document of two pages, which cannot be mistaken for the report's nine.
    other.rows.resize(2);
    exportDocument(render(other, reportStyle(station.context())), ExportFormat::Xml, path("saved.xml"));
    Window window = previewer().press("開啟");
    act([&] { window.screen().findChild<QFileDialog*>()->findChild<QLineEdit*>()->setText(path("saved.xml")); });
    // accept() is protected in QFileDialog but public in QDialog, hence the call through the base
    // class.
    act([&] { static_cast<QDialog*>(window.screen().findChild<QFileDialog*>())->accept(); });
    EXPECT_EQ(window.screen().findChild<PageView*>()->pageCount(), 2);
    window.press("列印");
    station.window("getppage").press("確定列印");
    // The opened document changes what is shown, while printing still takes the report the
    // previewer was opened for.
    EXPECT_EQ(printedPages(), "123456789");
}

TEST_F(Printing, FailuresAreReported)
{
    // The folder does not exist, so the printer cannot create its file there.
    printer().device.setOutputFileName(path("missing/out.pdf"));
    report.press("印表列印");
    station.expectMessage("無法列印").ok();

    Window window = previewer().press("PDF");
    station.window("frmoptions").fill("檔案名稱:", "missing/out.pdf\n");
    EXPECT_EQ(station.expectMessage("無法寫入檔案").title(), "警示視窗");
    station.expectMessage("out.pdf").ok();
    window.press("結束");

    // The layout is replaced while the report is open and is read again for the next preview. Its
    // second line asks for a field that the rows lack, and the message names that line.
    write("rpt/rpbench.rpt", "detail 5\ntext 0 0 9 5 | {nothing}");
    report.press("螢幕預視");
    station.expectMessage("rpbench.rpt 第 2 行").ok();
}

TEST_F(Printing, TheExportRoadOffersRawRowsThenAProgramAndThenRunsIt)
{
    const auto written = [this](const char* pattern) {
        return QDir(station.context().tempFolder()).entryList({pattern});
    };
    // No program here opens the file, so each export that writes one ends with this message, which
    // must be answered before the next step.
    const auto ignoreMissingDesktop = [this] { station.expectMessage("沒有可開啟此檔案的程式").ok(); };
    report.press("資料匯出");
    // Without an export program the rows can go out as they are, which gives a CSV file and no
    // workbook.
    station.expectMessage("匯出格式檔未製作,檔名:ex_pbench.js  !以原始資料匯出EXCEL").answer(Answer::Yes);
    ignoreMissingDesktop();
    EXPECT_EQ(written("*.csv").size(), 1);

    report.press("資料匯出");
    // Refusing the raw rows leads to the offer to write the program. That run stops there, without
    // a workbook.
    station.expectMessage("未製作").answer(Answer::No);
    station.expectMessage("自動產生匯出格式檔:ex_pbench.js").answer(Answer::Yes);
    station.expectMessage("已完成").ok();
    EXPECT_THAT(written("*.xlsx"), ElementsAre());

    report.press("資料匯出");
    // The program exists by now, so the third run asks nothing and writes the workbook.
    ignoreMissingDesktop();
    EXPECT_THAT(written("*.xlsx"), ElementsAre("rpbench.xlsx"));
}

TEST_F(Printing, AnExportThatNothingOpensSaysWhereItWasWritten)
{
    const auto exportRawRows = [this] {
        report.press("資料匯出");
        station.expectMessage("以原始資料匯出EXCEL").answer(Answer::Yes);
    };
    // Sorted by time, newest first, so the second export is told from the first. With no file at
    // all value(0) is an empty name.
    const auto newest = [this] {
        const QDir folder(station.context().tempFolder());
        return folder.filePath(folder.entryList({"*.csv"}, QDir::Files, QDir::Time).value(0));
    };
    {
        const StandInOpener refusing(3);
        exportRawRows();
        station.expectMessage("沒有可開啟此檔案的程式:" + QDir::toNativeSeparators(newest())).ok();
        EXPECT_THAT(refusing.opened(), ElementsAre(newest()));
    }
    const StandInOpener opening(0);
    exportRawRows();
    EXPECT_EQ(station.message().toStdString(), "");
    EXPECT_THAT(opening.opened(), ElementsAre(newest()));
}

TEST_F(Printing, AConfirmedPageSetUpHoldsForTheFollowingRuns)
{
    // Picks A5, ends the dialog as told and prints, then reads the page width in points from the
    // PDF itself. A4 is 210 mm wide, or 595 points; A5 is 148 mm, or 420.
    const auto setUpA5 = [this](QDialog::DialogCode ending) {
        report.press("印表機設定");
        auto* dialog = report.screen().findChild<QPageSetupDialog*>();
        auto* sizes = dialog->findChild<QComboBox*>("pageSizeCombo");
        act([=] { sizes->setCurrentIndex(sizes->findText("A5")); });
        act([=] { dialog->done(ending); });
        report.press("印表列印");
        return QString::fromLatin1(readWholeFile(tray.path())).section("/MediaBox [0 0 ", 1).left(3);
    };
    station.settings().set(pos::setUpButtonTakesPage, "1");
    // A cancelled dialog leaves the page at A4 although A5 was picked in it.
    EXPECT_EQ(setUpA5(QDialog::Rejected), "595");
    EXPECT_TRUE(printer().csResult.empty());
    EXPECT_EQ(setUpA5(QDialog::Accepted), "420");
    // Two jobs have run since the tray was last read, and the pages of one are expected.
    EXPECT_EQ(printedPages(), "123456789");
    ASSERT_EQ(printer().csResult.size(), 29);
    EXPECT_EQ(printer().csResult[0][csResult::value], "148.00");

    for (const auto& [setting, width] : {std::pair("0", 210), {"1", 148}}) {
        // The setting decides whether a layout keeps its own width of 210 or takes the printer's
        // 148. It has to stand before set92pzno runs, and the layout is loaded after that.
        station.settings().set(pos::layoutsTakePrinterPaper, setting);
        set92pzno(station.mainWindow().workspace(), "rpbench");
        EXPECT_EQ(loadLayout("rpbench", path("rpt")).paper.width(), width);
    }
}

TEST_F(Printing, DirectOutputAsksForPagesAndWritesText)
{
    station.settings().set(pos::asksPageRange, "1");
    act([this] { xReport(report.screen(), Destination::Printer, built()); });
    // The pages are typed backwards, 9 and then 7. They are put in order with a message, and 7, 8
    // and 9 are printed.
    station.window("getpageno").shot("getpageno").keys("9\n7\n");
    station.expectMessage("自動調整為從    7 至     9").ok();
    EXPECT_EQ(printedPages(), "789");

    act([this] { xReport(report.screen(), Destination::File, built()); });
    // The file's path stands in the message between the first colon and the double space, so it is
    // read before the message is answered. A later colon in the path would be kept.
    EXPECT_THAT(read(station.message().section(u':', 1).section("  ", 0, 0)).toStdString(), HasSubstr("G9"));
    station.expectMessage("轉檔完成").ok();

    // The script adds the number of rows below the listing, so nine rows give 共 9 項. The listing
    // names it EndRow, while the file is in lower case.
    write("prg/endrow.js", "omyexcel.setCell(nrow, 1, '共 ' + ncounter + ' 項');");
    const Listing listing{.cFldtype = {"S,0,0010,21,10,00,金額,worth"}, .cEndprg = "EndRow"};
    act([&] {
        report.screen().perform(
            [&] { xReport(report.screen(), Destination::File, built(), FileType::Spreadsheet, listing); });
    });
    station.expectMessage("沒有可開啟此檔案的程式").ok();
    const QStringList workbooks = QDir(station.context().tempFolder()).entryList({"*.xlsx"});
    ASSERT_EQ(workbooks.size(), 1);
    QProcess unzip;
    // A workbook is a zip archive, so unpacking it to the standard output lets the cell's text be
    // found in its XML.
    unzip.start("unzip", {"-p", QDir(station.context().tempFolder()).filePath(workbooks[0])});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_THAT(QString::fromUtf8(unzip.readAllStandardOutput()).toStdString(), HasSubstr("共 9 項"));
}

} // namespace kevra
