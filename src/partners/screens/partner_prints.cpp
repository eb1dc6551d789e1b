/*
 * Registers the print windows for customers, suspended customers, suppliers and lessors, each with
 * its adjustment window. A ReportForm joins a criteria form to the function that builds the
 * report: the form fills partner_list fields of a row, and the build function reads them. The
 * supplier and lessor screens open "psup" and "prenter" by these names. Customer criteria also tie
 * the sort order to the chosen layout.
 */
#include "partners/reports/partner_lists.h"
#include "partners/screens/partner_fields.h"
#include "partners/screens/screens.h"

namespace kevra {

namespace {

constexpr char AdjustmentTitle[] = "調整處理視窗";
constexpr char BlankIsAll[] = "(空白表全部)";

Entry customerKind()
{
    return combo("類        別", partner_list::kind, kindChoices()).width(12).note(BlankIsAll);
}

// Choices are numbered from 1, so the first caption is preselected. The caption order has to agree
// with the layout numbers that the build functions read.
Entry layoutChoice(const QStringList& captions)
{
    return opkey("列印方式", partner_list::layout, captions).initially(1);
}

Item customerCriteria()
{
    // Shared by the two handlers below, so that setting the order and restricting it follow the
    // same test.
    const auto isByArea = [](const Row& criteria) { return criteria[partner_list::layout] == CustomersByAreaLayout; };
    // Choosing the by-area layout also switches the order to area. Choosing another layout
    // afterwards leaves the order at area, which the user may then change.
    const auto followLayout = [isByArea](Row& criteria) {
        if (isByArea(criteria))
            criteria.set(partner_list::order, int(CustomerOrder::Area));
    };
    // With the by-area layout, area is the one order that can be chosen; with the others every
    // order can. Without followLayout, a switch to that layout could leave an order selected that
    // is no longer choosable.
    const auto suitsLayout = [isByArea](Screen& screen, int order) {
        return !isByArea(screen.record()) || CustomerOrder(order) == CustomerOrder::Area;
    };
    // clang-format off
    const Form criteria{
        customerRange(), br,
        addressCriterion(), br,
        getkey("區  域  別", partner_list::areas).width(24).note("(以','分隔,如:A01,A02)"), br,
        customerKind(), br,
        combo("業務代號", partner_list::staff, staffChoices()).width(12).note(BlankIsAll), br,
        layoutChoice({"一 般", "地 址", "區域別"}).onChange(followLayout), br,
        opkey("排序方式", partner_list::order, {"代號", "公司地址", "發票地址", "送貨1", "區域別"})
            .initially(int(CustomerOrder::Code)).choosableWhen(suitsLayout)};
    // clang-format on
    return Strip{criteria,
                 customerUserFieldForm([](const UserField& user) { return getkey(user.caption, user.field); })};
}

} // namespace

void registerPartnerPrints(Registry& registry)
{
    // clang-format off
    registry.add("pctm", ReportForm{.title = "客戶基本資料列印", .criteria = customerCriteria(), .build = customerList});
    registry.add("scr_pctm", printAdjustment(AdjustmentTitle, customerLayouts()));

    // Takes just a code range and a kind, without the layout, order and user fields of the full
    // customer list. It is the one modal window here.
    registry.add("pctmstop", ReportForm{
        .title = "客戶暫停交易明細報表",
        .criteria = Form{customerRange(), br, customerKind()},
        .build = suspendedCustomers,
        .emptyMessage = " 查無資料"}).modal();
    registry.add("scr_pctmstop", printAdjustment(AdjustmentTitle, "rpctmstop"));

    registry.add("psup", ReportForm{
        .title = "廠商基本資料列印",
        .criteria = Form{
            pchoice_w("廠商代號 從", partner_list::from, partner_list::to, sup::supno, "seeksup"), br,
            addressCriterion(), br,
            layoutChoice({"一 般", "地 址", "E-mail"})},
        .build = supplierList,
        .emptyMessage = {}});
    registry.add("scr_psup", printAdjustment(AdjustmentTitle, supplierLayouts()));

    // Uses the shared range with the lessor key, so the boxes take the width of renter::renno and
    // look codes up there.
    registry.add("prenter", ReportForm{
        .title = "出租人基本資料列印",
        .criteria = Form{
            queriedRange("出租人代號 從", renter::renno, "seekrenter"), br,
            addressCriterion(), br,
            layoutChoice({"一  般", "地  址"})},
        .build = lessorList});
    registry.add("scr_prenter", printAdjustment(AdjustmentTitle, lessorLayouts()));
    // clang-format on
}

} // namespace kevra
