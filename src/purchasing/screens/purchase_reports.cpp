/*
 * Registers the purchasing reports that cover a period or a month, each with a window for
 * adjusting its layout. Small helpers build the supplier range and the date range, so the forms
 * store them under the same criterion fields. On printing, the criteria go to the report function
 * named as `build`.
 */
#include "framework/screens.h"
#include "purchasing/reports/period_reports.h"
#include "purchasing/reports/purchase_criteria.h"
#include "purchasing/reports/supplier_statement.h"
#include "purchasing/rules/accounts_month.h"
#include "purchasing/screens/screens.h"

namespace kevra {

namespace {

constexpr char AdjustmentTitle[] = "調整處理視窗";

Item suppliers()
{
    return pchoice_w("廠商代號 從", criterion::suppliers.first, criterion::suppliers.last, sup::supno, "seeksup");
}

// `stored` is the date column of the report's own table; the two ends of the range get their
// starting values from its lowest and highest dates.
Item period(const QString& caption, const Column& stored)
{
    return range(getkey(caption, criterion::period.first).lowest(stored),
                 getkey("至", criterion::period.last).highest(stored));
}

// Gives the accounts month that today's date falls in under the month-end setting, which need not
// be the calendar month.
Value currentMonth(Screen& screen)
{
    return getdebtm(screen.settings(), MonthEnd, screen.context().today());
}

// clang-format off
void registerPaymentReport(Registry& registry)
{
    // The order matters: an option's position, counted from 1, is also its PaymentListing value,
    // here and in the layouts below.
    const QStringList listings{"依日小計", "依廠商做小計", "一般", "票據"};
    registry.add("pdaysis", ReportForm{
        .title = "期間付款明細表",
        .criteria = Form{period("查詢期間 從", cashout::datadate), br, suppliers(), br,
                         opkey("查詢方式", criterion::listing, listings).initially(1)},
        .build = periodPayments,
        .emptyMessage = {}}).modal();

    Adjustment::Variants layouts;
    // The size is read before the caption is added, so the first caption gets 0 + 1 = 1 and the
    // fourth 3 + 1 = 4.
    for (const QString& caption : listings)
        layouts.emplace_back(caption, paymentLayout(PaymentListing(layouts.size() + 1)));
    registry.add("scr_pdaysis", printAdjustment(AdjustmentTitle, layouts));
}

} // namespace

void registerPurchaseReports(Registry& registry)
{
    // A series, not a single report: statementSuppliers gives the subjects and supplierStatement
    // builds the report for each.
    registry.add("psupde", ReportSeries{
        .title = "進貨對帳明細報表",
        .criteria = Form{suppliers(), br, getkey("對帳月份", criterion::month).initiallyFrom(currentMonth).note("(F4中斷查詢)")},
        .subjects = statementSuppliers,
        .build = supplierStatement}).modal();
    registry.add("scr_psupde", printAdjustment(AdjustmentTitle, "rpsupde"));

    registry.add("pdayia", ReportForm{
        .title = "期間進貨資料列印",
        .criteria = Form{period("進貨期間 從", inp::tradedate), br, suppliers()},
        .build = periodPurchases,
        .emptyMessage = {}}).modal();
    registry.add("scr_pdayia", printAdjustment(AdjustmentTitle, "rpdayia"));

    registry.add("pdayib", ReportForm{
        .title = "期間進貨退出資料列印",
        .criteria = Form{suppliers(), br, pchoice_w("貨品代號 從", criterion::items.first, criterion::items.last, goods::goodno, "seekgood"), br,
                         period("進退期間 從", inpback::tradedate)},
        .build = periodPurchaseReturns,
        .emptyMessage = "查無資料"}).modal();
    registry.add("scr_pdayib", printAdjustment(AdjustmentTitle, "rpdayib"));

    registerPaymentReport(registry);
}
// clang-format on

} // namespace kevra
