#include "cashbook/reports/cash_reports.h"
#include "cashbook/reports/cash_criteria.h"
#include "cashbook/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

using namespace cashCriteria;

constexpr char AdjustmentTitle[] = "調整處理視窗";

Item period(const QString& caption, const Field<QDate>& first, const Field<QDate>& last, const Column& stored)
{
    return range(getkey(caption, first).lowest(stored), getkey("至", last).highest(stored));
}

Item items(const Field<QString>& first, const Field<QString>& last)
{
    return pchoice_w("科目代號 從", first, last, costi::itemno, "seekcosti");
}

Entry customerBox(const QString& caption)
{
    return fgetkey(caption, customer).lookup(ctm::ctmno).search("seekctm");
}

Item lessorBoxes()
{
    return Strip{fgetkey("出租人代號", lessor).lookup(renter::renno).search("seekrenter"),
                 shown("出租人名稱", renter::renname).by(renter::renno, lessor).width(30)};
}

int thisYear(Screen& screen)
{
    const int western = screen.context().today().year();
    return screen.settings().taiwanYears() ? western - 1911 : western;
}

void registerMonthly(Registry& registry, const QString& name, const QString& title, Side side)
{
    // clang-format off
    registry.add(name, ReportForm{
        .title = title,
        .criteria = Form{items(firstItem, lastItem), br,
                         customerBox("房客代號").note("(空白表全部)"), br,
                         getkey("年    度", year).initiallyFrom([](Screen& screen) { return Value(thisYear(screen)); }), br,
                         lessorBoxes()},
        .build = [side](Context& context, const Row& criteria) { return monthlyAnalysis(context, criteria, side); },
        .emptyMessage = {}}).modal();
    // clang-format on
    registry.add("scr_" + name, printAdjustment(AdjustmentTitle, side == Side::Income ? "rpycashi" : "rpycasho"));
}

} // namespace

void registerCashReports(Registry& registry)
{
    // clang-format off
    registry.add("pcashfmt", ReportForm{
        .title = "收支帳款列印",
        .criteria = Form{shown("收支單號", voucher).initiallyFrom(openedKey)},
        .build = voucherPrint,
        .isSilentWhenEmpty = true});
    registry.add("scr_pcashfmt", printAdjustment(AdjustmentTitle, "rpcashfmt"));

    registry.add("pcashd", ReportForm{
        .title = "期間科目收支表列印",
        .criteria = Form{period("收支期間從", firstDate, lastDate, cash::datadate), br, items(firstItem, lastItem), br,
                         customerBox("客戶代號"), br,
                         Strip{fgetkey("品項代號", goodsItem).lookup(goods::goodno).search("seekgood"),
                               shown("品項名稱", goods::goodname).by(goods::goodno, goodsItem).width(30)}, br,
                         lessorBoxes()},
        .build = periodLines,
        .emptyMessage = {}}).modal();
    registry.add("scr_pcashd", printAdjustment(AdjustmentTitle, "rpcashd"));

    registry.add("pcash", ReportForm{
        .title = "期間科目收支統計表",
        .criteria = Form{period("收支期間 從", totalsFirstDate, totalsLastDate, cashi::datadate), br,
                         items(totalsFirstItem, totalsLastItem), br, lessorBoxes()},
        .build = periodTotals,
        .emptyMessage = {}}).modal();
    registry.add("scr_pcash", printAdjustment(AdjustmentTitle, "rpcash"));

    registry.add("pcashlist", ReportForm{
        .title = "期間收支帳列印",
        .criteria = Form{period("查詢期間從", bookFirstDate, bookLastDate, cash::datadate)},
        .build = cashBook,
        .emptyMessage = {}}).modal();
    registry.add("scr_pcashlist", printAdjustment(AdjustmentTitle, "rpcashlist"));

    registry.add("pcashdd", ReportForm{
        .title = "期間收支日計表列印",
        .criteria = Form{period("查詢期間從", bookFirstDate, bookLastDate, cash::datadate)},
        .build = dailyCashBook,
        .emptyMessage = {}}).modal();
    registry.add("scr_pcashdd", printAdjustment(AdjustmentTitle, "rpcashdd"));

    registry.add("pcashio", ReportForm{
        .title = "收支損益表",
        .criteria = Form{period("收支期間 從", firstDate, lastDate, cashi::datadate), br, items(firstItem, lastItem), br,
                         customerBox("房 客 代 號").note("（ 空  白  表  示  全  部 ）"), br, lessorBoxes()},
        .build = incomeStatement,
        .emptyMessage = {}}).modal();
    registry.add("scr_pcashio", printAdjustment(AdjustmentTitle, "rpcashio"));
    // clang-format on

    registerMonthly(registry, "pycashi", "月收入分析表列印", Side::Income);
    registerMonthly(registry, "pycasho", "月支出分析表列印", Side::Expense);
}

} // namespace kevra
