/*
 * Registers the print window for a stocktaking sheet and the window that adjusts its layouts. The
 * criteria start from the sheet and store handed over by the opener, and countSheet builds the
 * report from them.
 */
#include "framework/screens.h"
#include "stock/reports/count_sheet.h"
#include "stock/screens/screens.h"

namespace kevra {

void registerStocktakingPrint(Registry& registry)
{
    using namespace countSheetCriteria;
    const QStringList forms{"預盤表", "實盤表"};
    // clang-format off
    registry.add("pchkstock", ReportForm{
        .title = "貨品盤點列印",
        .criteria = Form{
            fgetkey("盤點單號", sheet).lookup(sgoods::tradeno).search("seekchkst").initiallyFrom(openedKey), br,
            fgetkey("庫       別", store).lookup(stock::stno).search("seekstock")
                .initiallyFrom([](Screen& screen) { return screen.argument(1); }), br,
            opkey("報表格式", form, forms).initially(2), br,
            opkey("排序方式", order, {"依建立順序", "庫別+貨號", "貨號+庫別", "廠牌+庫別+貨號", "廠牌+貨號+庫別"})
                .initially(1).vertical()},
        .build = countSheet});

    Adjustment::Variants layouts;
    // Layout numbers count from 1 and the list from 0: pass 1 adds 預盤表 and 預盤表(廠牌), pass 2 does
    // the same for 實盤表.
    for (int each = 1; each <= 2; ++each) {
        layouts.emplace_back(forms[each - 1], countSheetLayout(each, false));
        layouts.emplace_back(forms[each - 1] + "(廠牌)", countSheetLayout(each, true));
    }
    registry.add("scr_pchkstock", printAdjustment("調整處理視窗", layouts));
    // clang-format on
}

} // namespace kevra
