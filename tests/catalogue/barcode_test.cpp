/*
 * Checks which items get barcode labels, how wide their fields may be, and what reaches the label
 * printers. The fixture builds labels by running raw lines through dropBlankLines, settleBarcodes
 * and barcodeLabels, and the tests hand them to the printing services. A library that logs its
 * calls stands in for the printer drivers, and RecordedObject for the automation programs. The
 * logged steps are compared in order, including the closing step that must follow a failure.
 */
#include "catalogue/printer_recorder.h"
#include "catalogue/rules/barcode/barcode_files.h"
#include "catalogue/rules/barcode/barcode_libraries.h"
#include "catalogue/rules/barcode/barcode_templates.h"
#include "catalogue/rules_fixture.h"

#include <list>

namespace kevra {

using testing::ElementsAre;

using BarcodeLines = CatalogueFixture;
ON_BOTH_ENGINES(BarcodeLines);

TEST_P(BarcodeLines, ComeFromThePurchaseOrElseFromTheRange)
{
    const auto bought = [](int position, const char* item, Decimal quantity) {
        return Row(ipitem::table, {{ipitem::tradeno, "P1"},
                                   {ipitem::line_no, position},
                                   {ipitem::goodno, item},
                                   {ipitem::tradeqty, quantity}});
    };
    // Position 2 goes in first, so the expected order cannot come from insertion. GONE is not in
    // the catalogue and is still listed, at price 0, and the quantity 2.5 becomes 3 labels.
    database.insert({bought(2, "GONE", 1), bought(1, "B1", 2.5_d)});
    const auto lines = [&](Fields fields) {
        return listed(barcodeLines(database, BarcodeSettings(context.settings), criteria(fields)).rows,
                      {goods::goodno, goods::listprice, barcodeLine::nw});
    };
    // The class is ignored once a purchase is named: B1 belongs to LIFT, yet TOOL does not shut it
    // out.
    EXPECT_EQ(lines({{barcodeCriteria::purchase, "P1"}, {goods::kindno, "TOOL"}}), "B1 1200.5 3 | GONE 0 1");
    EXPECT_EQ(lines({{goods::kindno, "TOOL"}, {barcodeCriteria::count, 4}}), "A1 350 4 | A2 280 4");
    // A class must match in full. TO does not find TOOL and gives an empty list, whereas an
    // unknown purchase or a first code beyond the last item fails.
    EXPECT_EQ(lines({{goods::kindno, "TO"}}), "");
    EXPECT_THAT([&] { lines({{barcodeCriteria::purchase, "P2"}}); }, failsWith("無此資料"));
    EXPECT_THAT([&] { lines({{itemCriteria::firstCode, "ZZ"}}); }, failsWith("無此資料"));
}

TEST(BarcodeSettings, LengthsAreKeptInRange)
{
    // Each stored text holds two digits per length, in the order barcode, name, price. Too small a
    // number is raised, so 01 becomes 5 for the barcode and 10 for the name, and 99 is lowered to
    // 25, 40 and 14. Zero is not raised to the minimum: 00 gives the upper limits.
    for (const auto& [stored, lengths] : std::map<QString, std::tuple<int, int, int>>{
             {"000000", {25, 40, 14}}, {"", {25, 40, 14}}, {"010103", {5, 10, 3}}, {"999999", {25, 40, 14}}}) {
        Settings settings;
        settings.set(pos::barcodeLabelLength, stored.mid(0, 2));
        settings.set(pos::nameLabelLength, stored.mid(2, 2));
        settings.set(pos::priceLabelLength, stored.mid(4, 2));
        const BarcodeSettings read(settings);
        EXPECT_EQ(std::tuple(read.barcodeLength, read.nameLength, read.priceWidth), lengths);
    }
}

class BarcodeServices : public testing::Test {
protected:
    BarcodeServices()
    {
        context.settings.set(pos::barcodeLabelLength, "06");
        context.settings.set(pos::nameLabelLength, "11");
        context.settings.set(pos::priceLabelLength, "08");
        context.settings.set(pos::labelPrinter, "Counter");
    }

    // Two lines go in and one label comes out, because dropBlankLines removes the line without an
    // item code. RACK-19 has no barcode, so its code is used, cut to 6 as RACK-1. In the name the
    // line break becomes one space, and a Chinese character counts 2 towards the 11: 19" and the
    // space take 4, three characters bring it to 10, and a fourth would need 12.
    BarcodeLabels labels(Decimal price = 350, Decimal count = 7) const
    {
        Lines lines(barcodeLine::table);
        lines.append().set(goods::goodno, "RACK-19").set(goods::goodname, "19\"\r\n機櫃附層板組");
        lines.rows.back().set(goods::listprice, price).set(barcodeLine::nw, count);
        lines.append().set(goods::goodname, "沒有代號");
        const BarcodeSettings settings(context.settings);
        dropBlankLines(lines);
        settleBarcodes(lines, settings);
        return barcodeLabels(lines, settings);
    }

    void write(const QString& name, const QByteArray& content = {}) const
    {
        QFile file(context.home.path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }

    // Declared before context, which takes its path from it and must be destroyed first.
    QTemporaryDir folder;
    Context context{folder.path()};
};

TEST_F(BarcodeServices, AValueWithoutRoomStopsTheRunAndNamesTheItem)
{
    // The limits are the widths: 99999.99 fills the 8 places of the price and 9999 the 4 of the
    // count, while 100000.00 would need 9 and 10000 would need 5.
    EXPECT_EQ(labels(99999.99_d, 9999).size(), 1u);
    EXPECT_THAT([&] { labels(100000); }, failsWith("RACK-19 的售價"));
    EXPECT_THAT([&] { labels(1, 10000); }, failsWith("RACK-19 的列印數量"));
}

TEST_F(BarcodeServices, FilesHoldNoControlCharactersAndNoBareQuotes)
{
    EXPECT_EQ(readCp950(writeBarcodeCsv(context, labels(350, 0))),
              "gbarcode,goodname,listprice,pnw\r\n\"RACK-1\",\"19\"\" 機櫃附\",350.00,\"0000\"\r\n");

    EXPECT_THAT([&] { printWithSato(context, labels()); }, failsWith("HTCLE"));
    // The script writes its arguments to one file and renames it when done, so the wait below
    // cannot read a half-written file.
    write("HTCLE", "#!/bin/sh\necho \"$@\" >starting && mv starting started\n");
    printWithSato(context, labels());
    const QString file = QDir(context.tempFolder()).filePath("barcode.txt");
    // Fixed columns without separators: 6 for the barcode, 11 for the name padded on the right, 8
    // for the price padded on the left, then 4 digits of count.
    EXPECT_EQ(readCp950(file), "RACK-119\" 機櫃附   350.000007\r\n");
    while (!QFile::exists(context.home.path("started")))
        QThread::msleep(10);
    EXPECT_EQ(readCp950(context.home.path("started")), "GLABEL.INI " + file + '\n');
}

TEST_F(BarcodeServices, Argox)
{
    const PrinterRecorder printer(context.home, "winppla.dll");
    printWithArgox(context, labels());
    EXPECT_THAT(printer.calls(),
                ElementsAre("A_CreatePrn|1|bacode.prn", "A_Set_Darkness|10",
                            "A_Prn_Text_TrueType_W|60|62|25|11|Arial|1|10|0|0|0|AB1|售價350.00|1",
                            "A_Prn_Text_TrueType|8|9|25|Arial|1|10|0|0|0|AB2|RACK-19|1",
                            "A_Prn_Text_TrueType|8|1|20|Arial|1|10|0|0|0|AB3|19\" 機櫃附|1",
                            "A_Prn_Barcode|10|22|1|65|2|6|30|78|0|RACK-1", "A_Print_Out|1|1|7|1", "A_ClosePrn"));
    // The failure lasts until the recorder is destroyed. The calls above were already taken from
    // the log, so the next list holds the second run alone, which must still close after the
    // failed step.
    printer.failAt("A_Set_Darkness");
    EXPECT_THAT([&] { printWithArgox(context, labels()); }, failsWith("A_Set_Darkness"));
    EXPECT_THAT(printer.calls(), ElementsAre("A_CreatePrn|1|bacode.prn", "A_Set_Darkness|10", "A_ClosePrn"));
}

TEST_F(BarcodeServices, Godex)
{
    // Must run before the recorder puts ezweb.dll into the folder.
    EXPECT_THAT([&] { printWithGodex(context, labels()); }, failsWith("無法載入驅動程式 ezweb.dll"));
    const PrinterRecorder printer(context.home, "ezweb.dll");
    printWithGodex(context, labels());
    EXPECT_EQ(printer.calls().join(' ').replace("sendcommand|", ">"),
              "openport|Counter beginjob|30|5|2|0|3|0 >^Q30,3 >^W50 >^H10 >^S4 >^AT >^C1 >^R0 >~Q+0 >^O0 >^D0 >^E12 "
              ">~R200 >^L >^P7 >BA,24,126,2,4,58,0,1,RACK-1 ecTextOut|26|94|28|細明體|19\" 機櫃附 "
              "ecTextOut|24|60|28|細明體|RACK-19 ecTextOut|218|26|28|細明體|售價350.00 >E endjob closeport");

    context.settings.set(pos::labelPrinter, "");
    EXPECT_THAT([&] { printWithGodex(context, labels()); }, failsWith("參數設定之條碼機名稱位設定!"));
}

TEST_F(BarcodeServices, Tsc)
{
    const PrinterRecorder printer(context.home, "tsclib.dll");
    printWithTsc(context, labels());
    EXPECT_THAT(printer.calls(),
                ElementsAre("openport|Counter", "setup|50|30|2|10|0|0|0", "clearbuffer",
                            "barcode|24|126|39|80|1|0|2|4|RACK-1", "windowsfont|26|96|50|0|0|0|細明體|19\" 機櫃附",
                            "windowsfont|24|60|50|0|0|0|細明體|RACK-19",
                            "windowsfont|218|26|50|0|0|0|細明體|售價350.00", "printlabel|1|7", "closeport"));
    printer.failAt("openport");
    EXPECT_THAT([&] { printWithTsc(context, labels()); }, failsWith("openport"));
    EXPECT_THAT(printer.calls(), ElementsAre("openport|Counter", "closeport"));
}

namespace {

class RecordedObject : public Automation {
public:
    RecordedObject(QStringList& log, QString path, QString failing)
        : m_log(log), m_path(std::move(path)), m_failing(std::move(failing))
    {
    }

    // The step is logged before the result is decided, so a failing one appears in the log too.
    // The bare method name is compared, whatever object it is called on.
    QVariant call(const QString& method, const QVariantList& arguments) override
    {
        m_log << step(method, arguments);
        return method != m_failing;
    }
    void set(const QString& property, const QVariant& value) override
    {
        m_log << m_path + property + '=' + value.toString();
    }
    // Nothing is logged here: the child carries the access as a prefix, so a later set writes
    // LabelFields().Item(gbarcode).Value=RACK-1 as one entry.
    Automation& child(const QString& member, const QVariantList& arguments) override
    {
        return m_children.emplace_back(m_log, step(member, arguments) + '.', m_failing);
    }

private:
    QString step(const QString& member, const QVariantList& arguments) const
    {
        return m_path + member + '(' + QVariant(arguments).toStringList().join(',') + ')';
    }

    QStringList& m_log;
    QString m_path;
    QString m_failing;
    // A list keeps its elements in place, so references returned by child stay valid as more
    // children are added.
    std::list<RecordedObject> m_children;
};

// The returned maker holds a reference to log, which must outlive it. Making an object resets the
// log to the class name, so one log serves several runs.
AutomationMaker recordingInto(QStringList& log, const QString& failing = {})
{
    return [&log, failing](const QString& className) {
        log = {className};
        return std::make_unique<RecordedObject>(log, QString(), failing);
    };
}

} // namespace

TEST_F(BarcodeServices, LabelView)
{
    QStringList log;
    EXPECT_THAT([&] { printWithLabelView(context.home, labels()); }, failsWith("無法啟動 Lblvw.Document"));
    EXPECT_THAT([&] { printWithLabelView(context.home, labels(), recordingInto(log)); }, failsWith("glabel.lbl"));
    write("rpt/glabel.lbl");
    printWithLabelView(context.home, labels(), recordingInto(log));
    EXPECT_THAT(log, ElementsAre("Lblvw.Document", "Open(" + context.home.path("rpt/glabel.lbl") + ",true)",
                                 "LabelFields().Item(gbarcode).Value=RACK-1",
                                 "LabelFields().Item(goodname).Value=19\" 機櫃附",
                                 "LabelFields().Item(listprice).Value=350.00", "PrintLabel(7)"));
}

TEST_F(BarcodeServices, Brother)
{
    QStringList log;
    write("rpt/lplabelg3.lbx");
    printWithBrother(context.home, labels(), recordingInto(log));
    EXPECT_THAT(log, ElementsAre("bpac.Document", "Open(" + context.home.path("rpt/lplabelg3.lbx") + ')',
                                 "StartPrint(,1)", "GetObject(gbarcode).Text=RACK-1",
                                 "GetObject(gbarcodec).Text=RACK-1", "GetObject(goodname).Text=19\" 機櫃附",
                                 "GetObject(listprice).Text=350.00", "PrintOut(7,16)", "EndPrint()", "Close()"));

    EXPECT_THAT([&] { printWithBrother(context.home, labels(), recordingInto(log, "StartPrint")); },
                failsWith("StartPrint"));
    // StartPrint failed, so no EndPrint follows, but the document is still closed. The class name
    // and the Open entry are skipped.
    EXPECT_THAT(log.mid(2), ElementsAre("StartPrint(,1)", "Close()"));
}

} // namespace kevra
