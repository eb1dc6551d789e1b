/*
 * Registers two print windows, the invoice listing for a period and the staff attendance detail,
 * and an adjustment window for each. A ReportForm joins the criteria, which are the boxes the user
 * fills in, to the build function that makes the report from them. The criteria are put together
 * once, while registerFrontDeskPrints runs, and not each time a window opens.
 */
#include "framework/screens.h"
#include "frontdesk/reports/frontdesk_reports.h"
#include "frontdesk/screens/screens.h"

namespace kevra {

namespace {

constexpr char AdjustmentTitle[] = "調整處理視窗";

Item invoiceCriteria()
{
    using namespace criterion;
    // clang-format off
    return Form{
        range(getkey("查詢期間 從", period.first).lowest(rent::datadate), getkey("至", period.last).highest(rent::datadate)), br,
        customerRange("客戶代號 從", customers.first, customers.last), br,
        pchoice_w("租賃單號 從", firstContract, lastContract, rent::tradeno, "seekrent"), br,
        range(getkey("發票號碼 從", invoices.first).lowest(rent::recpno), getkey("至", invoices.last).highest(rent::recpno)), br,
        pchoice_w("業務代號 從", staff.first, staff.last, sales::salesno, "seeksales", RangeStart::Blank), br,
        chkbox("排除發票作廢", withoutVoid), chkbox("二聯反算稅金", taxBackOut)};
    // clang-format on
}

// The name box follows the employee code typed in the box before it. A blank code stands for all
// staff, as the note beside it tells the user.
Item attendanceCriteria()
{
    using namespace criterion;
    // clang-format off
    return Form{
        pchoice_x("出勤日期 從", period.first, period.last), br,
        fgetkey("員工代號", staffMember).lookup(sales::salesno).search("seeksales").note("空白表全部"), br,
        shown("員工名稱", sales::salesname).by(sales::salesno, staffMember)};
    // clang-format on
}

} // namespace

void registerFrontDeskPrints(Registry& registry)
{
    registry.add("precp",
                 ReportForm{.title = "發票期間明細表", .criteria = invoiceCriteria(), .build = invoiceListing});
    // The adjustment window takes the print's own key with scr_ in front, here and for ppunch
    // below.
    registry.add("scr_precp", printAdjustment(AdjustmentTitle, "rprecp"));
    registry
        .add("ppunch", ReportForm{.title = "員工出勤明細報表",
                                  .criteria = attendanceCriteria(),
                                  .build = attendanceListing,
                                  .emptyMessage = "查無資料"})
        .modal();
    registry.add("scr_ppunch", printAdjustment(AdjustmentTitle, "rppunch"));
}

} // namespace kevra
