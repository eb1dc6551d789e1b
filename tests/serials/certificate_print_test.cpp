/*
 * Drives the windows that print warranty certificates and adjust report layouts, and checks what
 * they show, what they say and what they leave in the database. The certificate tests start from
 * four stored serials: the window loads them by kind and brand, rows are ticked in its list, and a
 * preview or a print then marks the ticked ones in the table. The list itself keeps its loaded
 * values, so marks are read from the database. The layout test walks four reports through one
 * table of expected names.
 */
#include "driver/station.h"
#include "framework/printing/printer.h"
#include "schema/tables.h"
#include "support/listed.h"

namespace kevra {
namespace {

class Certificates : public StationTest {
protected:
    void SetUp() override
    {
        // The print date is set only for a serial marked as printed. For the others it is a null
        // date, which the joined text of marks() shows as nothing, as in "S3 0 ".
        const auto unit = [&](const QString& sno, const QString& brand, int printed) {
            db.save(Row(pdsn::table, {{pdsn::sno, sno},
                                      {pdsn::goodno, "G1"},
                                      {pdsn::model, brand},
                                      {pdsn::pmark, printed},
                                      {pdsn::datadate, QDate(2024, 1, 2)},
                                      {pdsn::prndate, printed ? QDate(2024, 2, 1) : QDate()}}));
        };
        // S2 and S3 differ from the brand ABC by one character more and by letter case, so a brand
        // filter that took parts of texts or ignored case would list them too.
        unit("S1", "ABC", 1);
        unit("S2", "ABC1", 0);
        unit("S3", "abc", 0);
        unit("S4", "ABC", 0);
        db.save(Row(goods::table, {{goods::goodno, "G1"}, {goods::goodname, "發電機"}}));
    }

    Window open() { return station.open("選購精靈", "保固證書列印處理"); }
    QString marks() { return stored(db, {pdsn::sno, pdsn::pmark, pdsn::prndate}); }
};
ON_BOTH_ENGINES(Certificates);

TEST_P(Certificates, LoadTheSerialsOfTheKindAskedForWithTheBrandWhole)
{
    Window print = open();
    print.press("代入資料");
    EXPECT_EQ(print.column("產品序號"), QStringList({"S1"})); // printed before, by default
    print.choose("資料型態", "未列印").press("代入資料");
    EXPECT_EQ(print.column("產品序號"), QStringList({"S2", "S3", "S4"}));
    print.choose("資料型態", "全部").fill("廠　　牌", "ABC").press("代入資料");
    EXPECT_EQ(print.column("產品序號"), QStringList({"S1", "S4"}));
    print.fill("廠　　牌", "XYZ").press("代入資料");
    station.expectMessage("無此期間資料").ok();
    // A search without a match empties the list, so the rows of the load before it do not stay.
    EXPECT_EQ(print.lineCount(), 0);
}

TEST_P(Certificates, MarkOnlyWhatIsTickedAndOnlyOnceItIsPutOut)
{
    Window print = open();
    print.choose("資料型態", "未列印").press("代入資料").press("螢幕預視");
    station.expectMessage("無此資料").ok();
    // Rows count from 0. All of S2, S3 and S4 are ticked, then the click on row 1 takes the tick
    // from S3, which leaves S2 and S4 to be marked.
    print.press("全選").clickCell(1, "選取").press("螢幕預視");
    station.window("preview").press("結束");
    const QString today = station.context().today().toString(Qt::ISODate);
    EXPECT_EQ(marks(), "S1 1 2024-02-01 | S2 1 " + today + " | S3 0  | S4 1 " + today);
    // The list keeps what it showed at the load.
    EXPECT_EQ(print.cell(0, "已列印"), "0");

    // A printer that fails marks nothing.
    station.mainWindow().workspace().shared<Printer>().device.setOutputFileName(station.context().tempFolder()
                                                                                + "/missing/out.pdf");
    // The click now ticks S3, the one serial still unmarked, so a mark written in spite of the
    // failed print would change the text compared below.
    print.press("全不選").clickCell(1, "選取").press("印表列印");
    station.expectMessage("無法列印").ok();
    EXPECT_EQ(marks(), "S1 1 2024-02-01 | S2 1 " + today + " | S3 0  | S4 1 " + today);
}

} // namespace
} // namespace kevra

namespace kevra {
namespace {

using SerialAdjustments = StationTest;
ON_BOTH_ENGINES(SerialAdjustments);

TEST_P(SerialAdjustments, EachReportAdjustsItsOwnLayoutAndNamesItsOwnExportProgram)
{
    const struct {
        QString bar, window, layoutChoice, layout;
    } reports[] = {
        {"保固證書列印處理", "ppdsn", "套表", "rppdsn3"},
        {"產品序號查詢明細", "pdaysn", {}, "rpdaysn"},
        {"期間產品購買明細", "pdaybuysn", {}, "rpdaybuysn"},
        {"期間產品保固明細", "pdaywd", {}, "rpdaywd"},
    };
    for (const auto& each : reports) {
        SCOPED_TRACE(each.window.toStdString());
        Window report = station.open("選購精靈", each.bar);
        report.press("程式調整");
        Window adjust = station.window("scr_" + each.window);
        // An empty layoutChoice stands for a report whose window has no such choice to make before
        // its layout is opened.
        if (!each.layoutChoice.isEmpty())
            adjust.choose({}, each.layoutChoice);
        adjust.choose({}, "報表格式調整(Report)").press("ok");
        Window designer = station.window("designer");
        EXPECT_EQ(designer.screen().argument(0).text(), each.layout);
        designer.press("結束");
        // The adjustment window outlives the designer, so the second choice is made in the same
        // window.
        adjust.choose({}, "匯出程式調整(Export)").press("ok");
        station.expectMessage("匯出檔(" + station.context().home.program("ex_" + each.window) + "),不存在").ok();
        adjust.press("cancel");
        report.press("結束離開");
    }
}

} // namespace
} // namespace kevra
