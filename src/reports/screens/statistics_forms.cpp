/*
 * Puts together the criteria forms of the rental, lending, purchase and profit statistics and
 * registers them. A `ReportForm` joins a title, the boxes and the report function; the boxes write
 * to `criterion` fields, which the function finds in the criteria. Forms are built once, at
 * registration, so a value that depends on the day or the settings has to be worked out later, by
 * the screen. Adding a report takes a form and a line in `registerStatisticsReports`.
 */
#include "framework/screens.h"
#include "purchasing/rules/accounts_month.h"
#include "reports/reports/lending_reports.h"
#include "reports/reports/purchase_statistics.h"
#include "reports/reports/rental_statistics.h"
#include "reports/screens/report_boxes.h"
#include "reports/screens/screens.h"

namespace kevra {

using namespace criterion;

namespace {

// Tells the user that an empty box does not restrict the report.
constexpr char BlankIsAll[] = "( 空白表全部 )";

Item staffRange()
{
    return pchoice_w("業務代號 從", staff.first, staff.last, sales::salesno, "seeksales", RangeStart::Blank);
}

Item supplierRange()
{
    // Gives no `RangeStart`, so the default of `pchoice_w` applies, whereas `staffRange` asks for
    // a blank start.
    return pchoice_w("廠商代號 從", suppliers.first, suppliers.last, sup::supno, "seeksup");
}

// The name follows the code in the box. The hint is a parameter because the reports word it
// differently.
Item namedDepartment(const QString& hint)
{
    return Strip{departmentBox(), shown({}, dept::deptname).by(dept::deptno, department).note(hint)};
}

// Yields a condition on the criteria row that holds while the chosen way equals `way`. With
// `Dates` chosen, the boxes of `tradeDate` are visible and those of `accountsMonth` hidden.
Condition asksBy(PurchasePeriod way)
{
    return [way](const Row& criteria) { return PurchasePeriod(criteria[purchasePeriod]) == way; };
}

Entry tradeDate(const QString& caption, const Column& box)
{
    return getkey(caption, box).today().visibleWhen(asksBy(PurchasePeriod::Dates));
}

Entry accountsMonth(const QString& caption, const Column& box)
{
    // Computed from the open screen, since the month depends on its `MonthEnd` setting and on
    // today's date. Neither can be fixed when the form is built.
    return getkey(caption, box)
        .initiallyFrom([](Screen& screen) { return getdebtm(screen.settings(), MonthEnd, screen.context().today()); })
        .visibleWhen(asksBy(PurchasePeriod::AccountsMonths));
}

// clang-format off
ReportForm itemAmounts()
{
    return {"品項租賃金額統計表",
            Form{customerRange(RangeStart::Blank), br,
                 itemRange(items, RangeStart::Blank), br,
                 dateRange("下單期間 從", period), br,
                 staffBox().note(BlankIsAll), br,
                 departmentBox().note(BlankIsAll), br,
                 dataTypeOption()},
            pgrttotc};
}

ReportForm customerAmounts()
{
    // The document kind is limited to the listed ones by `listOnly`, which `lendingCriteria` does
    // not ask for.
    return {"客戶租賃金額統計",
            Form{customerRange(RangeStart::Blank), br,
                 dateRange("下單日期 從", period), br,
                 Strip{staffBox(), shown({}, sales::salesname).by(sales::salesno, staffMember).width(14).note(BlankIsAll)}, br,
                 namedDepartment(BlankIsAll), br,
                 documentKindBox().listOnly().note(BlankIsAll), br,
                 dataTypeOption()},
            prenttot};
}

// Returns just the boxes, because two reports share them and differ in title and function. The
// dates go to `lendingDates`, not to `period` as in the rental reports.
Form lendingCriteria()
{
    return Form{itemRange(items, RangeStart::Blank), br,
                customerRange(RangeStart::Blank), br,
                dateRange("借出日期 從", lendingDates), br,
                staffBox().note(BlankIsAll), br,
                departmentBox().note(BlankIsAll), br,
                documentKindBox().note(BlankIsAll), br,
                dataTypeOption()};
}

ReportForm staffByCustomer()
{
    return {"業務租借業績統計",
            Form{staffRange(), br,
                 customerRange(RangeStart::Blank), br,
                 dateRange("租借期間 從", period), br,
                 namedDepartment("（  空  白  表  全  部  ）"), br,
                 dataTypeOption()},
            prentstot};
}

ReportForm staffByArea()
{
    // Differs from `staffByCustomer` in the title, the report function and the department box,
    // which here has no name beside it.
    return {"業務區別業績統計",
            Form{staffRange(), br,
                 customerRange(RangeStart::Blank), br,
                 dateRange("租借期間 從", period), br,
                 departmentBox().note(BlankIsAll), br,
                 dataTypeOption()},
            psaresult};
}

ReportForm supplierPurchases()
{
    // Both pairs of boxes are on the form, and the first option decides which pair shows. It
    // starts on `Dates`, so the months are hidden at first. The captions must keep the order of
    // `PurchasePeriod`, because the choice is converted to it by number.
    return {"廠商進貨入庫統計報表",
            Form{opkey("查詢方式", purchasePeriod, {"查詢期間", "帳款月份"}).initially(int(PurchasePeriod::Dates)), br,
                 range(tradeDate("查詢期間 從", period.first), tradeDate("至", period.last)), br,
                 range(accountsMonth("對帳月份 從", months.first), accountsMonth("至", months.last)), br,
                 supplierRange()},
            pinptot};
}

ReportForm itemPurchases()
{
    // The dates start from the lowest and highest `inp::tradedate`, not from today as in
    // `supplierPurchases`.
    return {"期間進貨入庫統計報表",
            Form{supplierRange(), br,
                 itemRange(items, RangeStart::Lowest), br,
                 range(getkey("進貨期間 從", period.first).lowest(inp::tradedate),
                       getkey("至", period.last).highest(inp::tradedate)), br,
                 chkbox("含退貨", withReturns)},
            ptdayi};
}

ReportForm itemProfit()
{
    // As with the data type, the captions of the cost choice must keep the order of `UnitCost`.
    return {"商品利潤統計報表",
            Form{dateRange("租賃期間 從", period), br,
                 itemRange(items, RangeStart::Blank), br,
                 departmentBox().note(BlankIsAll), br,
                 staffBox().note(BlankIsAll), br,
                 dataTypeOption(), br,
                 opkey("成本選擇", unitCost, {"標準成本", "平均成本"}).initially(int(UnitCost::Standard))},
            pprofit};
}
// clang-format on

} // namespace

void registerStatisticsReports(Registry& registry)
{
    // The layout name cannot be derived from the report name: the two lending reports put "rp"
    // before it, the others "r".
    addReport(registry, "pgrttotc", itemAmounts(), adjustmentOf("rpgrttotc"));
    addReport(registry, "prenttot", customerAmounts(), adjustmentOf("rprenttot"));
    addReport(registry, "prtoutptot1", {"品項租借出庫統計", lendingCriteria(), prtoutptot1},
              adjustmentOf("rpprtoutptot1"));
    addReport(registry, "prtoutptot2", {"客戶租借出庫統計", lendingCriteria(), prtoutptot2},
              adjustmentOf("rpprtoutptot2"));
    addReport(registry, "prentstot", staffByCustomer(), adjustmentOf("rprentstot"));
    addReport(registry, "psaresult", staffByArea(), adjustmentOf("rpsaresult"));
    addReport(registry, "pinptot", supplierPurchases(), adjustmentOf("rpinptot"));
    // `addReport` returns the registration of the report window, not of its adjustment window, so
    // `modal` applies to the report.
    addReport(registry, "ptdayi", itemPurchases(), adjustmentOf("rptdayi")).modal();
    addReport(registry, "pprofit", itemProfit(), adjustmentOf("rpprofit"));
}

} // namespace kevra
