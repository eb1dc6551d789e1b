/*
 * Registers the report of customers whose trading is suspended, chosen by a range of codes and a
 * customer kind, together with the window that adjusts its print.
 */
#include "framework/screens.h"
#include "partners/reports/customer_lists.h"
#include "partners/screens/screens.h"

namespace kevra {

namespace {

Entry customerBox(const QString& caption, const Field<QString>& field)
{
    // A right click opens the full query window instead of the short search. The field is captured
    // by value, so the same code serves both ends of the range.
    return fgetkey(caption, field)
        .lookup(ctm::ctmno)
        .search("seekctm")
        .tip("按滑鼠二下可瀏覽資料,按滑鼠右鍵可查詢客戶資料")
        .onRightClick([field](Screen& screen, Row& criteria) {
            // If the query is left without a choice, the code already typed stays.
            if (const auto customer = screen.ask("ctmsfmt"))
                criteria.set(field, customer->key);
        });
}

Item customerRange()
{
    return range(customerBox("客戶代號 從", customer_list::from).lowest(ctm::ctmno),
                 customerBox("至", customer_list::to).highest(ctm::ctmno));
}

Entry customerKind()
{
    // The choices come from the table of customer kinds, and a blank choice stands for all of
    // them.
    return combo("類        別", customer_list::kind, from(ckind::table).select({ckind::ckindno})).note("(空白表全部)");
}

} // namespace

void registerCustomerPrints(Registry& registry)
{
    // clang-format off
    registry.add("pctmstop", ReportForm{
        .title = "客戶暫停交易明細報表",
        .criteria = Form{customerRange(), br, customerKind()},
        .build = suspendedCustomers,
        .emptyMessage = " 查無資料"}).modal();
    // clang-format on
    registry.add("scr_pctmstop", printAdjustment("調整處理視窗", "rpctmstop"));
}

} // namespace kevra
