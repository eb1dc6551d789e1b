/*
 * Prints item lists, sheet labels and barcodes from the screens and checks the result as text, as
 * pages, as a file or as the calls that reach a printer library. Barcodes pass through a count
 * window before they go to the service chosen in the settings. A printer library is placed in the
 * program folder just where a test needs one, since a missing library is itself a tested case.
 */
#include "catalogue/printer_recorder.h"
#include "catalogue/reports/item_list.h"
#include "catalogue/rules/barcode/barcode_program.h"
#include "catalogue/screen_fixture.h"
#include "framework/printing/preview_window.h"
#include "framework/printing/report_screen.h"

namespace kevra {

using testing::ElementsAre;

class CataloguePrints : public CatalogueScreenTest {
protected:
    Window openItemList()
    {
        openItems().press("列印");
        return station.window("pgoods");
    }
    // The first digit says what the bars hold, the second which service takes them. With 0 the
    // barcode carries the item code and with 1 the item's own barcode, so 14 sends the item's own
    // barcode to ezweb.dll.
    Window openBarcodes(const QString& contentAndService)
    {
        station.settings().set(pos::barcodeContent, contentAndService.left(1));
        station.settings().set(pos::barcodeService, contentAndService.mid(1, 1));
        return open("品項條碼列印系統");
    }
    Document previewed()
    {
        // The preview must be the newest screen, or the cast throws. The document is copied before
        // the preview is dismissed.
        auto& preview = dynamic_cast<PreviewWindow&>(*station.mainWindow().workspace().screens().back());
        const Document document = preview.document();
        act([&] { preview.dismiss(); });
        saveShot(document.pageImage(0, 96), document.name);
        return document;
    }
    QString csv() { return readCp950(QDir(station.context().tempFolder()).filePath("barcode.CSV")); }
};
ON_BOTH_ENGINES(CataloguePrints);

TEST_P(CataloguePrints, TheItemListInItsSixLayouts)
{
    QImage photo(160, 120, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    photo.save(station.context().home.path("jpg/a1.jpg"));
    db.update(goods::goodno == "A1", {{goods::photopath, "jpg\\a1.jpg"}, {goods::desc2, "附側握把、深度尺與收納箱"}});

    Window list = openItemList().shot("pgoods");
    for (const ItemListLayout& layout : ItemListLayouts) {
        const QString text = list.choose("", layout.caption).printed();
        EXPECT_TRUE(text.contains(layout.title));
        // B1 is stored before A2, so sorting by code would fail here.
        EXPECT_LT(text.indexOf("鋁合金鷹架"), text.indexOf("充電鑽孔機")) << "stored order";
        EXPECT_EQ(text.contains("4,321.00"), layout.showsCosts) << layout.name;
    }
    list.type("大類別", "TO").press("螢幕預視");
    station.expectMessage("無此資料").ok();
}

TEST_P(CataloguePrints, NeitherPrintNorExportHoldsCostsForAUserWhoMayNotSeeThem)
{
    // A last cost other than 0 is needed, or the 0 expected in the report would prove nothing.
    db.update(goods::goodno == "A1", {{goods::lastcost, 4000}});
    station.grant({2, 4}, "1111111111");
    station.context().user.seesCosts = false;
    Window list = openItemList();
    // The cost layout is chosen, but a user who may not see costs gets a list under the basic
    // title.
    EXPECT_TRUE(list.choose("", "成本表").printed().contains("貨品基本資料表"));
    const Report report = dynamic_cast<ReportScreen&>(list.screen()).report();
    EXPECT_EQ(listed({report.rows.front()}, {goods::listprice, goods::cost, goods::scost, goods::lastcost}),
              "350 0 0 0");
}

TEST_P(CataloguePrints, SheetLabelsFollowTheCountWindow)
{
    Window labels = open("品項標籤列印系統").shot("plabelg");
    EXPECT_FALSE(labels.offers("資料匯出"));
    labels.type("中類別", "DRILL").press("螢幕預視");
    // DRILL brings A1 and A2. A1 is raised to 17 labels and A2 set to 0. Z9, though discontinued,
    // prints when added by hand, and falls on the second page.
    Window counts = station.window("plabbrog").typeCell(0, "張數", "17").typeCell(1, "張數", "0");
    counts.addLine({{"品項代號", "B1"}}).addLine({{"品項代號", "Z9"}}).shot("plabbrog").press("確定");
    const Document sheets = previewed();
    ASSERT_EQ(sheets.pageCount(), 2);
    EXPECT_EQ(sheets.pageText(0).count("電動鑽孔機"), 17);
    EXPECT_TRUE(sheets.pageText(1).contains("舊式發電機"));
}

TEST_P(CataloguePrints, PrintedBarcodesOfAnyLengthReadBack)
{
    // These have 7, 16 and 25 characters, the last as long as the length set below allows. The
    // items print in code order, so the page number is also the index here; the fourth page is not
    // read back.
    const QStringList barcodes{"4710002", "SCAFFOLD-1.8M-XL", "HD-26/800W-110V-BLUE-CASE"};
    for (int index = 0; const char* code : {"A1", "A2", "B1"})
        db.update(goods::goodno == code, {{goods::gbarcode, barcodes[index++]}});
    station.settings().set(pos::barcodeLabelLength, "25");
    openBarcodes("10").type("列印數量", "5").shot("plabelg2").press("條碼列印");
    station.window("plabbrog2").shot("plabbrog2").press("確定");
    const Document labels = previewed();
    ASSERT_EQ(labels.pageCount(), 4);

    const QString picture = station.context().tempPath("png");
    for (int page = 0; page < barcodes.size(); ++page) {
        // A label printer has 203 dots to the inch and no greys; a scanner sees finer than that.
        const QImage dots = labels.pageImage(page, 203).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        dots.scaled(dots.size() * 3).save(picture);
        QProcess reader;
        reader.start("zbarimg", {"--raw", "-q", picture});
        // Also false when zbarimg cannot be started, so the test needs it on the path.
        ASSERT_TRUE(reader.waitForFinished());
        EXPECT_EQ(QString(reader.readAllStandardOutput().trimmed()), barcodes[page]);
    }
}

TEST_P(CataloguePrints, BarcodesOfAPurchaseGoToTheFileAndAFailureIsShown)
{
    db.save(Row(inp::table, {{inp::tradeno, "P1"}}));
    db.save(Row(ipitem::table, {{ipitem::tradeno, "P1"}, {ipitem::goodno, "B1"}, {ipitem::tradeqty, 3}}));
    station.settings().set(pos::barcodeService, "5");
    Window barcodes = station.ask("plabelg2", {.arguments = {"INP", "P1"}}).press("條碼列印");
    station.window("plabbrog2").press("確定");
    station.expectMessage("轉檔完成,檔名:").ok();
    // The quantity 3 of the purchase line becomes the count, written with four digits.
    EXPECT_TRUE(csv().endsWith("\"B1\",\"鋁合金鷹架\",1200.50,\"0003\"\r\n"));

    station.settings().set(pos::barcodeService, "3");
    barcodes.press("條碼列印");
    station.window("plabbrog2").press("確定");
    station.expectMessage("無法載入驅動程式").ok();
}

TEST_P(CataloguePrints, TheInstallationsProgramTakesOverTheBarcodes)
{
    const QString path = station.context().home.program("plabelset");
    station.settings().set(pos::barcodeOwnProgram, "1");
    Window barcodes = openBarcodes("05").type("大類別", "LIFT").press("條碼列印");
    station.expectMessage("未建立!").ok();

    installBarcodeProgram(station.context().home);
    barcodes.press("條碼列印");
    station.window("plabbrog2").typeCell(0, "列印數量", "12").press("確定");
    station.expectMessage("轉檔完成").ok();
    EXPECT_TRUE(csv().endsWith("\"B1\",\"鋁合金鷹架\",1200.50,\"0012\"\r\n"));
    // A range that runs backwards finds nothing instead of being turned round.
    barcodes.type("品項代號 從", "Z9").type("至", "A1").press("條碼列印");
    EXPECT_EQ(station.message(), "無此資料");
    station.expectMessage("無此資料").ok();

    QFile own(path);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    // The new text takes the place of the installed program without the window being reopened. The
    // line break between a and b reaches the library as a space.
    own.write("inform('got ' + ecTextOut(nSertype, nPcount, nBarcodelen, cKindno, 'a\\nb'));");
    own.close();
    const PrinterRecorder printer(station.context().home, "ezweb.dll");
    station.settings().set(pos::barcodeService, "4");
    barcodes.press("條碼列印");
    station.expectMessage("got 1").ok();
    EXPECT_THAT(printer.calls(), ElementsAre("ecTextOut|5|1|13|LIFT|a b"));
}

TEST_P(CataloguePrints, AnItemsNameAndBarcodeReachTheLabelPrinterAsTextAlone)
{
    // A command line ends at a line break, so a barcode could otherwise bring a print count of its own.
    const QString commands = "\x1bp0\x19\x1b@\r\n\x7f\x07";
    // Control characters are dropped and the line break becomes one space, while p0 and @ stay as
    // plain text. The barcode becomes 47 ^P999@ inside the BA command, and the count stays at ^P1.
    db.save(item("B1").set(goods::goodname, "鋁" + commands + "鷹架").set(goods::gbarcode, "47\r\n^P999\x1b@"));
    station.settings().set(pos::labelPrinter, "Counter");
    const PrinterRecorder printer(station.context().home, "ezweb.dll");
    openBarcodes("14").type("大類別", "LIFT").press("條碼列印");
    station.window("plabbrog2").press("確定");
    EXPECT_EQ(printer.calls().join(' ').replace("sendcommand|", ">"),
              "openport|Counter beginjob|30|5|2|0|3|0 >^Q30,3 >^W50 >^H10 >^S4 >^AT >^C1 >^R0 >~Q+0 >^O0 >^D0 >^E12 "
              ">~R200 >^L >^P1 >BA,24,126,2,4,58,0,1,47 ^P999@ ecTextOut|26|94|28|細明體|鋁p0@ 鷹架 "
              "ecTextOut|24|60|28|細明體|B1 ecTextOut|218|26|28|細明體|售價1200.50 >E endjob closeport");
}

TEST_P(CataloguePrints, LayoutAndProgramOfTheBarcodesNeedTheAdjustRight)
{
    // The 0 in the seventh place takes the adjust right away.
    station.grant({2, 6}, "1111110111");
    const Window barcodes = openBarcodes("00");
    EXPECT_FALSE(barcodes.offers("報表格式"));
    EXPECT_FALSE(barcodes.offers("程序調整"));
}

} // namespace kevra
