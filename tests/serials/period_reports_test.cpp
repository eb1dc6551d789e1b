/*
 * Checks which serials the period reports list, in what order, and how their pages are set. The
 * lists are read from the report that a window's screen builds from its criteria, and a refusal is
 * turned into its text, so that one string comparison covers both outcomes. The page tests take
 * two documents, one previewed from a window and one rendered directly from the serials of a
 * receipt, and put both through the same checks. The stored serials share some dates on purpose,
 * which makes the order among equals visible.
 */
#include "driver/station.h"
#include "framework/printing/report_output.h"
#include "framework/printing/report_screen.h"
#include "schema/tables.h"
#include "serials/reports/document_serials.h"
#include "support/listed.h"
#include "support/printed_lines.h"

namespace kevra {
namespace {

class SerialPeriodReports : public StationTest {
protected:
    void SetUp() override
    {
        // The serials are saved in the order S3, S1, S2, S4, which is neither their order by
        // number nor by a date, so a list that was not sorted would not match by chance.
        const auto unit = [&](const QString& sno, QDate made, QDate bought, QDate warranty,
                              std::initializer_list<std::pair<Column, Value>> more = {}) {
            Row serial(pdsn::table,
                       {{pdsn::sno, sno}, {pdsn::datadate, made}, {pdsn::buydate, bought}, {pdsn::wddate, warranty}});
            for (const auto& [field, value] : more)
                serial.setValue(field, value);
            db.save(serial);
        };
        // S3 and S2 have the same entry date, S3 and S1 the same purchase date, and S2 has neither
        // a purchase date nor a warranty end. The order tests rest on these ties and blanks.
        unit("S3", {2024, 1, 5}, {2024, 2, 1}, {2025, 2, 1}, {{pdsn::lotno, "L-100"}, {pdsn::model, "山葉ABC1"}});
        unit("S1", {2024, 1, 9}, {2024, 2, 1}, {2024, 6, 30}, {{pdsn::ctmname, "大同公司"}, {pdsn::pstocks, "A-3架"}});
        unit("S2", {2024, 1, 5}, {}, {}, {{pdsn::lotno, "L-10"}, {pdsn::model, "abc"}});
        unit("S4", {2024, 1, 1}, {2024, 1, 20}, {2024, 3, 1}, {{pdsn::ctmname, "大同%"}});
    }

    /// The serials that the window lists with its criteria as they open, and with one changed.
    QString listed(Window window, const QString& field = {}, const QString& text = {})
    {
        if (!field.isEmpty())
            window.fill(field, text);
        try {
            QStringList serials;
            // The cast to a reference throws if the window is not a report's. That exception is no
            // Refusal, so it is not taken for a message and the test fails.
            for (const Row& row : dynamic_cast<ReportScreen&>(window.screen()).report().rows)
                serials << row[pdsn::sno];
            return serials.join(' ');
        } catch (const Refusal& refusal) {
            return refusal.message();
        }
    }
};
ON_BOTH_ENGINES(SerialPeriodReports);

TEST_P(SerialPeriodReports, ListEverySerialInTheirOrderAndFilterWholeCodesOrPartsOfTexts)
{
    Window entered = station.open("選購精靈", "產品序號查詢明細");
    EXPECT_EQ(listed(entered), "S4 S3 S2 S1"); // entry dates, then as selected
    const struct {
        QString field, text, listed;
    } cases[] = {
        {"批號", "L-10", "S2"},      // whole values only
        {"廠　　牌", "ABC", "S3"},   // anywhere in the value, letter case counting
        {"客戶名稱", "大同%", "S4"}, // "%" stands for itself
        {"存放位置", "3架", "S1"},   {"客戶名稱", "無此客戶", "無此資料"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.field.toStdString());
        EXPECT_EQ(listed(entered, each.field, each.text), each.listed);
        // One window serves all the cases, and its criteria narrow the list together, so each is
        // blanked again before the next one is filled.
        entered.fill(each.field, "");
    }
    entered.choose("排序方式", "產品序號");
    EXPECT_EQ(listed(entered), "S1 S2 S3 S4");
    EXPECT_EQ(dynamic_cast<ReportScreen&>(entered.screen()).report().layout, "rpdaysn");

    // Equal purchase dates and warranty ends keep the order of the entry dates.
    EXPECT_EQ(listed(station.open("選購精靈", "期間產品購買明細")), "S2 S4 S3 S1");
    // S2 without a warranty end comes first, then S4 (2024-03-01), S1 (2024-06-30) and S3
    // (2025-02-01).
    EXPECT_EQ(listed(station.open("選購精靈", "期間產品保固明細")), "S2 S4 S1 S3");
}

TEST_P(SerialPeriodReports, ARangeUpToANumberTakesTheNumbersThatBeginWithIt)
{
    // As text S11 lies between S1 and S2. Its purchase date and warranty end are each a day later
    // than those of S1, so it follows S1 in the two reports sorted by those dates as well.
    db.save(Row(pdsn::table, {{pdsn::sno, "S11"},
                              {pdsn::datadate, QDate(2024, 1, 9)},
                              {pdsn::buydate, QDate(2024, 2, 2)},
                              {pdsn::wddate, QDate(2024, 7, 1)}}));
    Window entered = station.open("選購精靈", "產品序號查詢明細");
    entered.choose("排序方式", "產品序號");
    Window bought = station.open("選購精靈", "期間產品購買明細");
    Window warranty = station.open("選購精靈", "期間產品保固明細");
    // The upper end takes in what begins with it, so S1 to S1 gives S1 and S11. The lower end is
    // compared as it stands: S11 to S2 leaves S1 out. A range from S2 down to S1 is empty and
    // refused.
    const struct {
        Window* report;
        QString first, last, listed;
    } cases[] = {
        {&entered, "S1", "S1", "S1 S11"}, {&entered, "S11", "S2", "S11 S2"}, {&entered, "S2", "S1", "無此資料"},
        {&bought, "S1", "S1", "S1 S11"},  {&warranty, "S1", "S1", "S1 S11"},
    };
    for (const auto& [report, first, last, serials] : cases) {
        // Both ends are typed for each case, so nothing of the range before stays in a window that
        // is used again.
        report->type("cBsno", first).type("cEsno", last);
        EXPECT_EQ(listed(*report), serials)
            << report->screen().name().toStdString() << " " << first.toStdString() << "~" << last.toStdString();
    }
    // The certificates compare whole numbers.
    Window certificates = station.open("選購精靈", "保固證書列印處理");
    certificates.choose("資料型態", "全部").type("lcBsno", "S1").type("lcEsno", "S1").press("代入資料");
    EXPECT_EQ(certificates.column("產品序號"), QStringList({"S1"}));
}

TEST_P(SerialPeriodReports, NamesKeepToTheirLineDatesToTheBodysSizeAndBlankColumnsTakeNoRoom)
{
    const QString customer = "台群活動整合股份有限公司";
    // Both serials get the receipt P1, which is what the second document below selects by. The
    // long name goes to S1 alone.
    db.update(pdsn::sno == "S1", {{pdsn::ctmno, "C00009"}, {pdsn::ctmname, customer}, {pdsn::itradeno, "P1"}});
    db.update(pdsn::sno == "S3", {{pdsn::itradeno, "P1"}});
    const Document period = station.open("選購精靈", "產品序號查詢明細").preview();
    const Row ofReceipt{{document_serials::contract, ""}, {document_serials::receipt, "P1"}};
    Report serials = documentSerials(station.context(), ofReceipt);
    serials.values = ofReceipt; // as the report window hands its criteria on
    const Document listed = render(serials, reportStyle(station.context()));
    for (const Document* document : {&period, &listed}) {
        const QString text = document->pageText(0);
        SCOPED_TRACE(text.toStdString());
        for (const PlacedText& placed : document->page(0).texts) {
            // The name is looked for in the unwrapped text, so one that was broken over two lines
            // is still found, and then fails for having more than one line.
            if (placed.band == BandKind::Detail && placed.unwrapped().contains(customer))
                EXPECT_EQ(placed.lines().size(), 1) << placed.text.toStdString();
            if (placed.band == BandKind::Detail && placed.date.isValid())
                EXPECT_EQ(placed.font.size, 9) << placed.text.toStdString();
        }
    }
    // What is blank on every serial takes no column; what one serial holds is printed beneath it.
    const QString text = period.pageText(0);
    // The line breaks at both ends pin the whole heading, so a column for a field that should take
    // none would fail here.
    EXPECT_TRUE(text.contains("\n建檔日期\t產品序號\t產品\t批號\t客戶\t保固止日\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("存放位置：A-3架") && text.contains("廠牌：山葉ABC1")) << text.toStdString();
}

TEST_P(SerialPeriodReports, LongNamesBreakIntoEvenLines)
{
    const QString office = "經濟部水利署第十河川分署北區新店溪工程管理處";
    const QString consultants = "台灣國際高速鐵路暨大眾捷運系統工程顧問股份有限公司";
    db.update(pdsn::sno == "S1", {{pdsn::ctmno, "C00009"}, {pdsn::ctmname, office}, {pdsn::itradeno, "P1"}});
    db.update(pdsn::sno == "S3", {{pdsn::ctmno, "C00010"},
                                  {pdsn::ctmname, consultants},
                                  {pdsn::goodname, "高空作業車二十六公尺伸縮臂式柴油引擎四輪驅動"},
                                  {pdsn::itradeno, "P1"}});
    const Document period = station.open("選購精靈", "產品序號查詢明細").preview();
    const Row ofReceipt{{document_serials::contract, ""}, {document_serials::receipt, "P1"}};
    Report serials = documentSerials(station.context(), ofReceipt);
    serials.values = ofReceipt;
    const Document listed = render(serials, reportStyle(station.context()));
    saveShot(listed.pageImage(0, 96), "rpdisn");
    for (const Document* document : {&period, &listed}) {
        SCOPED_TRACE(document->name.toStdString());
        // Any text of the page that was broken into uneven lines is returned, so an empty result
        // is the pass.
        EXPECT_THAT(unevenlyBroken(document->page(0)), testing::IsEmpty());
        // A name must still be found whole in the page's text, so breaking it may not lose or add
        // a character.
        for (const QString& name : {office, consultants})
            EXPECT_THAT(document->pageText(0).toStdString(), testing::HasSubstr(name.toStdString()));
    }
}

TEST_P(SerialPeriodReports, TheStartDeskListsTheWarrantiesThatEndByTheWorkingDay)
{
    // The window is opened with the working day as its argument instead of from the menu. The day
    // itself counts: S1 ends on 2024-06-30 and is listed, while S3, which ends in 2025, is not.
    Window due = station.ask("pdaywd", {.arguments = {QDate(2024, 6, 30)}, .cell = Cell{9, 65}});
    EXPECT_EQ(listed(due), "S2 S4 S1"); // with the one that has no warranty end
}

} // namespace
} // namespace kevra
