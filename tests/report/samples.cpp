/*
 * Builds the fixed style and report that layout tests print, and turns results into text that can
 * be compared. A layout text and a report go into rendered(), which parses the one and draws the
 * other with style(); allText() then joins the pages of the document. The other helpers cut the
 * layouts out of the reference, turn a thrown Error into its message and capture what another
 * program prints.
 */
#include "report/samples.h"

#include "platform/whole_file.h"
#include "report/engine/layout.h"

namespace kevra::samples {

ReportStyle style()
{
    return {.priceDecimals = 2,
            .values = {{textField("_xtitle"), "金日興設備租賃有限公司"},
                       {textField("_xaddress"), "臺北市內湖區瑞光路 358 巷 38 弄 36 號"},
                       {textField("_xtel"), "02-2658-1234"},
                       {textField("_xfax"), "02-2658-5678"},
                       {textField("_xnowname"), "王小明"},
                       {dateField("_xtoday"), QDate(2024, 3, 31)}}};
}

Report report(int rowCount)
{
    const QStringList items{"發電機 5kW", "工程用鋁合金高空作業平台（含護欄、腳輪），室內外兩用，附安全帶二組",
                            "投影機", "折疊長桌 180cm"};
    Report report{.layout = "sample",
                  .values = {{textField("xBeginno"), "0001"},
                             {textField("xEndno"), "9999"},
                             {textField("cKindno"), ""},
                             {dateField("ldBdayno"), QDate(2024, 3, 1)},
                             {dateField("ldEdayno"), QDate(2024, 3, 31)},
                             {textField("lcTel1"), "04-2345-6789"},
                             {textField("lcAddresss"), "臺中市西屯區臺灣大道三段 99 號"},
                             {textField("lcRemark"), "請於上午九時前送達。\r\n現場連絡人：林先生"},
                             {numberField("lnAmount"), 100500},
                             {numberField("lnTax"), 5025}}};
    // Integer division sets the group breaks: row 13 falls in store S2 (13 / 12 + 1), customer C3
    // (13 / 6 + 1) and contract R5 (13 / 3 + 1). Goods repeat every four rows and the note every
    // five, so notes do not stick to one item.
    for (int i = 0; i < rowCount; ++i) {
        report.rows.push_back({{textField("stno"), QString("S%1").arg(i / 12 + 1)},
                               {textField("stname"), "內湖倉"},
                               {textField("ctmno"), QString("C%1").arg(i / 6 + 1)},
                               {textField("ctmname"), "長青營造股份有限公司"},
                               {textField("tradeno"), QString("R%1").arg(i / 3 + 1)},
                               {dateField("datadate"), QDate(2024, 3, 5)},
                               {numberField("tamount"), 1000},
                               {textField("goodno"), QString::number(i + 1).rightJustified(6, u'0')},
                               {textField("goodname"), items[i % 4]},
                               {textField("unit"), "台"},
                               {numberField("quantity"), i % 4 + 1},
                               {numberField("cost"), 1234.5_d},
                               {textField("note"), i % 5 == 2 ? "需附延長線" : ""}});
    }
    return report;
}

Document rendered(const QString& layout, const Report& report)
{
    return render(Layout::parse(layout, "test.rpt"), report, style());
}

QStringList referenceLayouts()
{
    // mid(1) drops the text before the first fence. Each remaining part still runs on past its
    // closing fence, where section() cuts it.
    QStringList layouts = QString::fromUtf8(readWholeFile(LAYOUT_REFERENCE)).split("```rpt\n").mid(1);
    for (QString& layout : layouts)
        layout = layout.section("```", 0, 0);
    return layouts;
}

QString allText(const Document& document)
{
    QString text;
    for (int page = 0; page < document.pageCount(); ++page)
        text += document.pageText(page);
    return text;
}

QString errorOf(const std::function<void()>& work)
{
    try {
        // An exception of another type than Error is not caught here and reaches the test.
        work();
    } catch (const Error& error) {
        return error.message();
    }
    return "no error";
}

QString outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait lasts two minutes at most. A failure is recorded but does not end the call, which
    // returns what was printed so far, without standard error.
    EXPECT_TRUE(process.waitForFinished(120'000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace kevra::samples
