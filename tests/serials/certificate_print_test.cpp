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
        const auto unit = [&](const QString& sno, const QString& brand, int printed) {
            db.save(Row(pdsn::table, {{pdsn::sno, sno},
                                      {pdsn::goodno, "G1"},
                                      {pdsn::model, brand},
                                      {pdsn::pmark, printed},
                                      {pdsn::datadate, QDate(2024, 1, 2)},
                                      {pdsn::prndate, printed ? QDate(2024, 2, 1) : QDate()}}));
        };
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
    EXPECT_EQ(print.lineCount(), 0);
}

TEST_P(Certificates, MarkOnlyWhatIsTickedAndOnlyOnceItIsPutOut)
{
    Window print = open();
    print.choose("資料型態", "未列印").press("代入資料").press("螢幕預視");
    station.expectMessage("無此資料").ok();
    print.press("全選").clickCell(1, "選取").press("螢幕預視");
    station.window("preview").press("結束");
    const QString today = station.context().today().toString(Qt::ISODate);
    EXPECT_EQ(marks(), "S1 1 2024-02-01 | S2 1 " + today + " | S3 0  | S4 1 " + today);
    // The list keeps what it showed at the load.
    EXPECT_EQ(print.cell(0, "已列印"), "0");

    // A printer that fails marks nothing.
    station.mainWindow().workspace().shared<Printer>().device.setOutputFileName(station.context().tempFolder()
                                                                                + "/missing/out.pdf");
    print.press("全不選").clickCell(1, "選取").press("印表列印");
    station.expectMessage("無法列印").ok();
    EXPECT_EQ(marks(), "S1 1 2024-02-01 | S2 1 " + today + " | S3 0  | S4 1 " + today);
}

} // namespace
} // namespace kevra
