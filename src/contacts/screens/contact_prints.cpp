#include "contacts/reports/message_reports.h"
#include "contacts/reports/todo_report.h"
#include "contacts/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

void registerContactPrints(Registry& registry)
{
    // clang-format off
    registry.add("psvevent", ReportForm{
        .title = "留言記錄列印",
        .criteria = Form{shown("留言單號", messagePeriod::number).initiallyFrom(openedKey)},
        .build = messagePrint,
        .emptyMessage = {}});
    registry.add("scr_psvevent", printAdjustment("調整處理視窗", "rpsvevent"));

    const Hook customerName = [](Screen& screen, Row& criteria) {
        const std::optional<Row> customer = screen.db().find(ctm::ctmno, criteria[messagePeriod::customer].trimmed());
        criteria.set(messagePeriod::name, customer ? (*customer)[ctm::ctmname] : QString());
    };
    using namespace messagePeriod;
    registry.add("pdaymsg", ReportForm{
        .title = "期間留言明細表",
        .criteria = Form{
            range(getkey("查詢期間 從", firstDay).lowest(svevent::tradedate),
                  getkey("至", lastDay).highest(svevent::tradedate)), br,
            fgetkey("客戶代號", customer).search("seekctm").onLeave(customerName), br,
            getkey("客戶名稱", name).note("(空白表全部)"), br,
            Strip{fgetkey("轉交人員", staff).lookup(sales::salesno).search("seeksales").note("(空白表全部)"),
                  shown({}, sales::salesname).by(sales::salesno, staff)}, br,
            opkey("資料型態", state, {"結案", "未結", "全部"}).initially(int(State::Closed))},
        .build = messagesOfPeriod,
        .emptyMessage = "此期間內沒有資料"});
    registry.add("scr_pdaymsg", printAdjustment("調整處理視窗", "rpdaymsg"));

    registry.add("pdwkmsg", ReportForm{
        .title = "期間待辦明細列印",
        .criteria = Form{
            range(getkey("待辦期間 從", toDoPeriod::firstDay).today(), getkey("至", toDoPeriod::lastDay).today()), br,
            Strip{fgetkey("處理人員", toDoPeriod::handler).lookup(sales::salesno).search("seeksales"),
                  shown("/", sales::salesname).by(sales::salesno, toDoPeriod::handler)}, br,
            getkey("待辦主旨", toDoPeriod::subject).width(40)},
        .build = toDoItemsOfPeriod});
    registry.add("scr_pdwkmsg", printAdjustment("調整處理視窗", "rpdwkmsg"));
    // clang-format on
}

} // namespace kevra
