/*
 * Opens the report windows over the month posted by doMarchBusiness and checks what they print.
 * Each test starts from a freshly built station, so the expected numbers can be worked out by hand
 * from the documents in march.cpp. Further tests cover the choice between dates and accounts
 * months, layouts read from a folder, item classes picked in steps, and the adjustment of screen
 * programs.
 */
#include "driver/station.h"
#include "framework/printing/report_output.h"
#include "reports/march.h"

#include <QDir>

namespace kevra {

namespace {

constexpr char Stock[] = "庫存管理";
constexpr char Statistics[] = "統計分析";

class ReportWindows : public StationTest {
protected:
    ReportWindows() { doMarchBusiness(station.context()); }

    /// What is printed, with one blank between the texts.
    static std::string printed(Window& window) { return window.printed().simplified().toStdString(); }
};
ON_BOTH_ENGINES(ReportWindows);

using testing::HasSubstr;

// Opens the reports without entering a condition, so the totals cover whatever the windows select
// at the start. The adjustment window is opened and cancelled as well, which shows that it can be
// reached from each report.
TEST_P(ReportWindows, EachPrintsItsTotalsAsItOpens)
{
    struct Case {
        const char* pad;
        const char* bar;
        const char* totals;
    };
    // Stock is 4 A, 17 A1 and 4 B, or 25; at costs of 100, 100 and 370.20 it is worth 3,581. The
    // 575.20 and 477.00 add up unit costs and list prices, Z included. Rentals are 550 + 110 + 300
    // = 960 without the buy-out; at standard costs, 10.5 × 40 + 2 × 10 = 440, a profit of 520
    // remains. Purchases of 1000 + 2000 + 1851 make 4,851, before returns.
    const Case cases[] = {
        {Stock, "品項庫存明細表", "25.0 575.20 477.00 3,581"},
        {Stock, "品項分倉庫存表", "21.0"},
        {Stock, "品項借出庫存表", "10.0 4.0 6.0"},
        {Stock, "品項借出到期表", "21 5.0 2.0 3.0"},
        {Stock, "每期可用明細表", "25.0 0.0"},
        {Statistics, "品項租賃金額統計", "12.5 960"},
        {Statistics, "客戶租賃金額統計", "960"},
        {Statistics, "品項租借出庫統計", "10.0 4.0 6.0"},
        {Statistics, "客戶租借出庫統計", "10.0 4.0 6.0"},
        {Statistics, "業務租借業績統計", "12.0 960"},
        {Statistics, "業務區別業績統計", "8.5 850 100.0%"},
        {Statistics, "期間進貨入庫統計", "35.0 4,851"},
        {Statistics, "商品利潤統計報表", "12.5 960 440 520 54.2%"},
    };
    for (const auto& [pad, bar, totals] : cases) {
        SCOPED_TRACE(bar);
        Window window = station.open(pad, bar);
        const QString name = window.screen().name();
        EXPECT_THAT(printed(window.shot(name)), HasSubstr(totals));
        window.press("程式調整");
        station.window("scr_" + name).shot("scr_" + name).press("取消");
        window.press("結束離開");
    }
}

TEST_P(ReportWindows, SupplierPurchasesGoByDatesOrByAccountsMonths)
{
    Window window = station.open(Statistics, "廠商進貨入庫統計");
    EXPECT_FALSE(window.offers("對帳月份 從"));
    window.press("螢幕預視");
    station.expectMessage("查無資料").ok();
    // Purchases of 1000, 2000 and 62 make 3,062, with P3 counted in its own currency. Less the 300
    // sent back, 2,762 remains; the tax is 150 - 15 = 135.
    EXPECT_THAT(printed(window.type("查詢期間 從", "20240301")), HasSubstr("3,062 150 300 15 2,762 135"));

    window.choose("查詢方式", "帳款月份").shot("pinptot");
    EXPECT_FALSE(window.offers("查詢期間 從"));
    // P1 and P3 alone belong to March: 1000 + 62. P2 is booked to April and the return to May, so
    // the return columns are 0.
    window.type("lcBmonth", "202403").type("lcEmonth", "202403");
    EXPECT_THAT(printed(window), HasSubstr("1,062 50 0 0 1,062 50"));
}

TEST_P(ReportWindows, AnInstallationsLayoutReadsColumnsThatTheShippedOneDoesNot)
{
    // The layout has to be written before the window opens, as the report prints on opening.
    const QDir folder(reportStyle(station.context()).layoutFolder);
    ASSERT_TRUE(folder.mkpath("."));
    QFile layout(folder.filePath("rpprofit.rpt"));
    ASSERT_TRUE(layout.open(QFile::WriteOnly));
    layout.write("listing 利潤\ncolumn 業務 | salesno2 | 10\ncolumn 收入 | saleprice | 10 amount\n");
    layout.close();

    Window window = station.open(Statistics, "商品利潤統計報表");
    // The line of item A: 450 from R1, 110 from R2 and 300 from R3.
    EXPECT_THAT(printed(window), HasSubstr("E1 860"));
}

TEST_P(ReportWindows, ClassesArePickedFromTheTopDown)
{
    Window window = station.open(Stock, "品項分倉庫存表");
    window.pressBeside("中類別");
    station.expectMessage("大類別未輸入，請檢查。").ok();
    EXPECT_EQ(window.focused(), "大類別");
    // The middle class is asked for here, although the main class is missing too: a button checks
    // the level directly above it.
    window.pressBeside("細類別");
    station.expectMessage("中類別未輸入，請檢查。").ok();

    window.type("大類別", "T1").pressBeside("中類別");
    EXPECT_EQ(station.window("lookmkindi").lineCount(), 1);
    station.window("lookmkindi").pick("M1");

    window.pressBeside("大類別");
    station.window("lookkind").pick("T12");
    window.pressBeside("中類別");
    // One line again, now that of T12. A match on the beginning of the code would confuse T1 with
    // T12.
    EXPECT_EQ(station.window("lookmkindi").lineCount(), 1);
    station.window("lookmkindi").pick("M2");
    EXPECT_EQ(window.text("中類別"), "M2");

    const std::string page = printed(window.tick("不印小計"));
    EXPECT_THAT(page, HasSubstr("鋁合金鷹架 W2 南倉 組 17.0"));
    EXPECT_THAT(page, testing::Not(testing::AnyOf(HasSubstr("小計"), HasSubstr("電動鑽孔機"))));
}

TEST_P(ReportWindows, ThePeriodReportsScreenProgramIsEditedButNotCompiled)
{
    for (const QString name : {"pregqty", "pgqty"}) {
        QFile program(station.context().home.program("scr_" + name));
        // Opening for writing creates an empty program file, which is enough for the editor to
        // open.
        ASSERT_TRUE(program.open(QFile::WriteOnly));
        Window adjustment = station.ask("scr_" + name).choose({}, "欄位名稱調整(Screen)").press("確定");
        act([&] { station.window("prgedit").screen().dismiss(); });
        // For pgqty, closing the editor brings a reminder to compile; for pregqty no message is
        // expected.
        if (name != "pregqty")
            station.expectMessage("請按確定鈕開始編譯程式!").ok();
        adjustment.press("取消");
    }
}

TEST_P(ReportWindows, ADocumentKindIsChosenByNameAndComparedByCode)
{
    Window window = station.open(Statistics, "客戶租賃金額統計");
    window.choose("單據類別", "長期租賃").type("業務代號", "E12");
    EXPECT_EQ(window.text("salesname"), "陳建宏");
    // The name chosen stands for the code K2. With E12 this leaves R2, whose 115 with tax is 110
    // without.
    EXPECT_THAT(printed(window), HasSubstr("110 100.0%"));
    window.choose("單據類別", "").type("業務代號", "");
    EXPECT_THAT(printed(window), HasSubstr("960"));
}

} // namespace

} // namespace kevra
