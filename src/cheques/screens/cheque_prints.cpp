/*
 * Registers four printed reports on cheques, each with the window that adjusts its layout. A form
 * here only collects criteria into the fields of cheque_reports and hands them to the builder
 * named last, so the order of the captions must follow the numbers those builders expect. The
 * period, state and account boxes are shared by the received and issued lists.
 */
#include "cheques/reports/cheque_reports.h"
#include "cheques/screens/cheque_fields.h"
#include "cheques/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

using namespace cheque_reports;

constexpr char AdjustmentTitle[] = "調整處理視窗";

// The column handed in supplies both limits, its lowest date for the start and its highest for the
// end.
Item period(const Column& due)
{
    return range(getkey("查詢期間 從", FirstDay).lowest(due), getkey("至", LastDay).highest(due));
}

// Uncleared, cleared, all, in that order; the form starts on cleared.
Entry stateChoice()
{
    return opkey("票據狀況", StateOption, {"未兌", "已兌", "全部"}).initially(int(OnlyCleared));
}

Entry accountBox(const QString& caption)
{
    return fgetkey(caption, Account).lookup(account::accno).search("seekaccount");
}

} // namespace

void registerChequePrints(Registry& registry)
{
    // clang-format off
    registry.add("pckin", ReportForm{
        .title = "期間應收票據列印",
        .criteria = Form{
            period(checkin::cashdate), br,
            customerRange("客戶代號 從", FirstCustomer, LastCustomer), br,
            stateChoice(), br,
            opkey("資料類別", DateBasis, {"依兌現日期", "依付票日期", "依預估兌現日期"}).initially(int(ByDueDate)), br,
            accountBox("託收帳戶代號")},
        .build = receivedOfPeriod});
    registry.add("scr_pckin", printAdjustment(AdjustmentTitle, "rpckin"));

    registry.add("pckout", ReportForm{
        .title = "期間應付票據報表列印",
        .criteria = Form{
            period(checkout::cashdate), br,
            pchoice_w("廠商代號 從", FirstSupplier, LastSupplier, sup::supno, "seeksup", RangeStart::Lowest), br,
            stateChoice(), br,
            opkey("資料類別", DateBasis, {"依兌現日期", "依開票日期", "依預估兌現日"}).initially(int(ByDueDate)), br,
            accountBox("付款銀行").marksAnswer(AccountAnswered), br,
            opkey("排序方式", SortOption, {"依兌現日期", "依開票日期", "依預估兌現日"}).initially(int(ByDueDate))},
        .build = issuedOfPeriod});
    registry.add("scr_pckout", printAdjustment(AdjustmentTitle, "rpckout"));

    // The report type is kept in DateBasis and lists cleared first, unlike stateChoice, so the two
    // cannot be swapped.
    registry.add("pckage", ReportForm{
        .title = "應收票齡分析表",
        .criteria = Form{
            getkey("起始日期", StartDate).today(), br,
            opkey("報表類型", DateBasis, {"已兌", "未兌", "全部"}).initially(int(AgeCleared))},
        .build = receivedByAge});
    registry.add("scr_pckage", printAdjustment(AdjustmentTitle, "rpckage"));

    // chequesToSign supplies the subjects of the series and signOffSheet builds the sheet, in the
    // form chosen here.
    registry.add("pchksign2", ReportSeries{
        .title = "票據簽收單列印",
        .criteria = Form{
            pchoice_w("票據號碼 從", FirstCheque, LastCheque, checkout::checkno, "seekchkout", RangeStart::Lowest), br,
            opkey("報表類型", SheetForm, {"一般", "2張", "支票套印"}).initially(int(OnePerCheque))},
        .subjects = chequesToSign,
        .build = signOffSheet});
    // One layout for each option of SheetForm, under the same captions; a new form needs an entry
    // in both places.
    registry.add("scr_pchksign2", printAdjustment(AdjustmentTitle, {{"一般", "rpchksign2"}, {"2張", "rpchksign3"},
                                                                    {"支票套印", "rpcheckout"}}));
    // clang-format on
}

} // namespace kevra
