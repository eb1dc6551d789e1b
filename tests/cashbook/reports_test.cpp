/*
 * Runs the cash book reports over one fixed set of vouchers and compares their rows, values and
 * printed text. The fixture fills the database and puts in the boxes the reports share; each test
 * then adds its own period, year or voucher before it calls a report. Vouchers sit just inside and
 * just outside March and the year 2024, so a period that is off by a day changes a figure. A
 * change to one voucher shifts the expected results of several tests.
 */
#include "cashbook/reports/cash_criteria.h"
#include "cashbook/reports/cash_reports.h"
#include "cashbook/rules/cash_book.h"
#include "framework/printing/report_output.h"
#include "report/engine/document.h"
#include "stock/rules/posting.h"
#include "vouchers.h"

namespace kevra {
namespace {

using namespace cashCriteria;

const QDate March1(2024, 3, 1);
const QDate March31(2024, 3, 31);

/// A worked book: 754.95 brought forward into March, a receipt's and a payment's vouchers on its first day.
class CashReports : public EngineTest {
protected:
    CashReports()
    {
        addItems(database);
        const auto ofCustomer = [](const char* code) { return Row({{cashi::ctmno, code}}); };
        const Row ofLessor({{cashi::renno, "R1"}});
        // Counts toward the balance, 5 + 1000.40 - 200 - 50.45 = 754.95, but stays out of the
        // analysis of 2024.
        addVoucher(database, "C00008", {2023, 12, 31}, {{"I01", 5, 0}});
        addVoucher(database, "C00001", {2024, 2, 20}, {{"I01", 1000.40_d, 0, ofCustomer("C1")}, {"E01", 0, 200}});
        addVoucher(database, "C00002", {2024, 2, 29}, {{"E02", 0, 50.45_d, ofLessor}});
        // As a receipt and a supplier payment post them: the receipt's total need not be its lines'.
        saveDocument(context,
                     Voucher{.number = "C00003",
                             .date = March1,
                             .source = "R00001",
                             .item = "I01",
                             .total = 600,
                             .lines = {{300, Row({{cashi::ctmno, "C1"}})}, {200.50_d, Row({{cashi::ctmno, "C12"}})}}});
        saveDocument(context, Voucher{.side = Voucher::Side::Expense,
                                      .number = "C00004",
                                      .date = March1,
                                      .source = "P00001",
                                      .item = "E01",
                                      .total = 120,
                                      .lines = {{120, Row({{cashi::cashino2, "P00001"}})}}});
        // X99 is not among the items added, so its lines must appear with an empty name rather
        // than drop out.
        addVoucher(database, "C00005", {2024, 3, 5}, {{"I01", 100, 0, ofCustomer("C12")}, {"X99", 10, 0}});
        addVoucher(database, "C00006", March31, {{"E02", 0, 30, ofLessor}});
        // One day past March; the next two vouchers stand on either side of the year's end.
        addVoucher(database, "C00007", {2024, 4, 1}, {{"I01", 999, 0}});
        addVoucher(database, "C00009", {2024, 12, 31}, {{"E01", 0, 7}});
        addVoucher(database, "C00010", {2025, 1, 1}, {{"I01", 3, 0}});
        // A blank box leaves the report unnarrowed; the boxes are put here so that tests can set
        // them later.
        for (const Field<QString>& box : {cashCriteria::customer, goodsItem, cashCriteria::lessor})
            criteria.put(box, "");
        // The range takes in all four item codes used: E01, E02, I01 and X99.
        criteria.put(firstItem, "E01").put(lastItem, "X99");
    }

    QString rows(const Report& report, const std::vector<Column>& fields) { return listed(report.rows, fields); }

    // The context is declared before the database because openData needs it, and members are built
    // in the order they are declared.
    Context context{scratch.folder()};
    Database& database = openData(context);
    Row criteria;
};
ON_BOTH_ENGINES(CashReports);

TEST_P(CashReports, CashBooksCarryTheBalanceExactlyAndPrintItWhole)
{
    // The running balance is a field of the report, not a column of the tables.
    const auto balance = numberField("presum");
    criteria.put(bookFirstDate, March1).put(bookLastDate, March31);
    const std::vector<Column> fields{cashi::datadate, costi::itemname, cashi::tpricea, cashi::tpriceb, balance};
    // The opening row is dated the day before the period. Balances are rounded only for show:
    // 754.95 + 300 + 200.50 is 1255.45 and reads 1255, while adding to the rounded 755 would end
    // on 1256.
    EXPECT_EQ(rows(cashBook(context, criteria), fields),
              "2024-02-29  0 0 755 | 2024-03-01 租金收入 300 0 1055 | 2024-03-01 租金收入 200.5 0 1255"
              " | 2024-03-01 水電費 0 120 1135 | 2024-03-05 租金收入 100 0 1235 | 2024-03-05  10 0 1245"
              " | 2024-03-31 運費 0 30 1215");
    EXPECT_EQ(cashBook(context, criteria).rows.front()[cashi::rem], "上期結餘");
    // One row a day, with income and expense summed from the lines: 300 + 200.5 on the first, not
    // the voucher's stored total of 600.
    EXPECT_EQ(rows(dailyCashBook(context, criteria), fields),
              "2024-02-29  0 0 755 | 2024-03-01 租金收入 500.5 120 1135 | 2024-03-05 租金收入 110 0 1245"
              " | 2024-03-31 運費 0 30 1215");

    // Printed, a day names no item of its lines, the count leaves out the balance brought forward, and the foot
    // ends on the balance carried.
    const auto printed = [&](const Report& report) { return render(report, {}).pageText(0).toStdString(); };
    const std::string daily = printed(dailyCashBook(context, criteria));
    EXPECT_THAT(daily, testing::Not(testing::HasSubstr("租金收入")));
    EXPECT_THAT(daily, testing::HasSubstr("上期結餘"));
    // Income of 500.5 + 110 = 610.5 prints as 611. The balance comes from the exact 1215.45, not
    // from the rounded figures beside it.
    EXPECT_THAT(daily, testing::HasSubstr("總計（共 3 天）\t611\t150\t1,215\n"));
    EXPECT_THAT(printed(cashBook(context, criteria)), testing::HasSubstr("總計（共 6 筆）\t611\t150\t1,215\n"));

    // Earlier vouchers bring nothing forward into a period without lines.
    criteria.set(bookFirstDate, QDate(2024, 3, 6)).set(bookLastDate, QDate(2024, 3, 30));
    EXPECT_TRUE(cashBook(context, criteria).rows.empty());
    EXPECT_TRUE(dailyCashBook(context, criteria).rows.empty());
}

TEST_P(CashReports, ItemReportsNarrowByWholeCodes)
{
    // The running figure here starts from nothing, without the balance brought forward: -120, then
    // -150, then 450.5.
    criteria.put(firstDate, March1).put(lastDate, March31);
    const auto cumulative = numberField("presum");
    EXPECT_EQ(rows(incomeStatement(context, criteria),
                   {cashi::itemno, costi::itemname, cashi::tpricea, cashi::tpriceb, cumulative}),
              "E01 水電費 0 120 -120 | E02 運費 0 30 -150 | I01 租金收入 600.5 0 450.5 | X99  10 0 460.5");
    // C1 is also the beginning of C12. Only the 300 line belongs to it; matching by beginning
    // would add 200.50 and 100.
    criteria.set(customer, "C1");
    const Report ofC1 = incomeStatement(context, criteria);
    EXPECT_EQ(rows(ofC1, {cashi::itemno, cashi::tpricea, cumulative}), "I01 300 300");
    EXPECT_EQ(ofC1.values[customerName], "大同營造");

    criteria.set(firstItem, "I01").set(lastItem, "I01");
    EXPECT_EQ(rows(periodLines(context, criteria), {cashi::tradeno, cashi::tpricea, ctm::ctmname}),
              "C00003 300 大同營造");
    // The lessor's February line lies outside the period, which leaves the one of March 31.
    criteria.set(customer, "").set(lessor, "R1").set(firstItem, "E01").set(lastItem, "X99");
    EXPECT_EQ(rows(periodLines(context, criteria), {cashi::tradeno, cashi::tpriceb}), "C00006 30");

    // The totals report reads its own date and item boxes. From February on, E01 is 200 + 120 =
    // 320 and E02 is 50.45 + 30 = 80.45.
    criteria.put(totalsFirstDate, QDate(2024, 2, 1)).put(totalsLastDate, March31);
    criteria.put(totalsFirstItem, "E01").put(totalsLastItem, "E02").set(lessor, "");
    EXPECT_EQ(rows(periodTotals(context, criteria), {cashi::itemno, cashi::tpricea, cashi::tpriceb, cashi::renno}),
              "E01 0 320  | E02 0 80.45 R1");
}

TEST_P(CashReports, MonthlyAnalysisSpreadsOneYear)
{
    context.settings.set(pos::dateForm, "0");
    // Under this date form the year is counted from 1911, so 113 is 2024.
    criteria.put(year, 113);
    const std::vector<Column> months{cashi::itemno,      numberField("JAN"), numberField("FEB"), numberField("MAR"),
                                     numberField("APR"), numberField("DEC"), costi::itemname};
    const Report income = monthlyAnalysis(context, criteria, Side::Income);
    // Items without income still get a row of zeros. March is 300 + 200.5 + 100 = 600.5, and
    // January stays empty because the 5 belongs to the year before.
    EXPECT_EQ(rows(income, months), "E01 0 0 0 0 0 水電費 | E02 0 0 0 0 0 運費 | I01 0 1000.4 600.5 999 0 租金收入"
                                    " | X99 0 0 10 0 0 ");
    EXPECT_EQ(income.layout, "rpycashi");
    EXPECT_EQ(listed({income.values}, {textField("lcYear"), textField("dBdate"), textField("dEdate")}),
              "0113        113/01/01        113/12/31");
    // Printed, the period takes the date format of every other date on the page.
    EXPECT_THAT(render(income, reportStyle(context)).pageText(0).toStdString(),
                testing::HasSubstr("期間\t2024.01.01 ～ 2024.12.31"));
    EXPECT_EQ(rows(monthlyAnalysis(context, criteria, Side::Expense), months),
              "E01 0 200 120 0 7 水電費 | E02 0 50.45 30 0 0 運費 | I01 0 0 0 0 0 租金收入 | X99 0 0 0 0 0 ");

    // Under this form the year is taken as it is. Only the voucher of January 1, 2025 falls in it,
    // so one item is listed.
    context.settings.set(pos::dateForm, "2");
    criteria.set(year, 2025);
    EXPECT_EQ(rows(monthlyAnalysis(context, criteria, Side::Income), {cashi::itemno, numberField("JAN")}), "I01 3");
}

TEST_P(CashReports, AVoucherPrintsAsStored)
{
    criteria.put(voucher, "C00005");
    const Report print = voucherPrint(context, criteria);
    EXPECT_EQ(rows(print, {cashi::line_no, cashi::itemno, costi::itemname, cashi::tpricea}),
              "1 I01 租金收入 100 | 2 X99  10");
    // The total travels with the report's values, apart from its rows: 100 + 10.
    EXPECT_EQ(listed({print.values}, {dateField("dDatadate"), numberField("nTpricea")}), "2024-03-05 110");
    // An unknown number gives an empty report, not an error.
    criteria.set(voucher, "NONE");
    EXPECT_TRUE(voucherPrint(context, criteria).rows.empty());
}

} // namespace
} // namespace kevra
