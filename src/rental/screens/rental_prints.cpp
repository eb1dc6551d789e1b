/*
 * Registers the windows that print single rental documents and period lists, and those that adjust
 * their layouts. Each print window is a ReportForm that pairs a form of criteria with a build
 * function. What the user enters reaches that function as a Row, read by the same columns that the
 * entries were made with.
 */
#include "rental/reports/document_prints.h"
#include "rental/reports/period_reports.h"
#include "rental/screens/document_fields.h"
#include "rental/screens/screens.h"

namespace kevra {

namespace {

using namespace rental;

constexpr char AdjustmentTitle[] = "調整處理視窗";
constexpr char BlankMeansAll[] = "( 空白表全部 )";

// The entry in printedNumber and the build functions must use this same column, or the number
// typed would not be found in the criteria.
constexpr auto Number = rent::tradeno.as("lcTradeno");
constexpr auto BySize = intField("lnSizetable");

Entry printedNumber(const QString& caption)
{
    return shown(caption, Number).initiallyFrom(openedKey);
}

ReportForm documentPrint(const QString& title, const QString& caption, Report (*print)(Context&, const QString&))
{
    // Holds the function pointer by value, since the form outlives this call.
    const auto build = [print](Context& context, const Row& criteria) { return print(context, criteria[Number]); };
    return {.title = title, .criteria = Form{printedNumber(caption)}, .build = build, .emptyMessage = {}};
}

Report chosenContractPrint(Context& context, const Row& criteria)
{
    // Only the function is chosen here, so both prints must keep the same signature.
    return (criteria[BySize] == 1 ? contractSizePrint : contractPrint)(context, criteria[Number]);
}

Item customerRange(RangeStart start)
{
    return pchoice_w("客戶代號 從", criterion::customers.first, criterion::customers.last, ctm::ctmno, "seekctm",
                     start);
}

Entry kindChoice()
{
    const Query kinds = views::tkind_cv.query().selectOnly({tkind::tkindno, tkind::tkindname});
    return combo("單據類別", criterion::documentKind, kinds).listOnly().width(16).note(BlankMeansAll);
}

Entry dealChoice()
{
    // The starting choice is an enumerator turned into a number, so the order of these captions
    // and the enum must change together.
    return opkey("資料型態", criterion::dataType, {"租賃", "買斷", "全部"}).initially(int(DataType::Rental));
}

// clang-format off
Item contractCriteria()
{
    return Form{
        customerRange(RangeStart::Blank), br,
        staffCode(criterion::staffMember).note(BlankMeansAll), br,
        kindChoice(), br,
        departmentCode(criterion::department).note(BlankMeansAll), br,
        pchoice_x("查詢期間 從", criterion::lendingDates.first, criterion::lendingDates.last), br,
        opkey("日 期 別", criterion::contractDate, {"下單日期", "租借止日"}).initially(int(ContractDate::Ordered)), br,
        dealChoice()};
}

Item movementCriteria(const QString& dates, Items own = {})
{
    // The shared entries go in front, so a report's own entries come last: for issues, the return
    // state and the kind of deal follow the document kind. Returns add none.
    own.insert(own.begin(), {
        pchoice_w("品項代號 從", criterion::items.first, criterion::items.last, goods::goodno, "seekgood"), br,
        customerRange(RangeStart::Lowest), br,
        pchoice_x(dates, criterion::period.first, criterion::period.last), br,
        fgetkey("庫別代號", criterion::store).lookup(stock::stno).search("seekstock").note(BlankMeansAll), br,
        kindChoice(), br});
    return Form(own);
}

Item issueCriteria()
{
    return movementCriteria("借出期間 從", {
        opkey("歸還狀態", criterion::returnState, {"已還", "未還", "全部"}).initially(int(ReturnState::Returned)), br,
        dealChoice()});
}
// clang-format on

} // namespace

// The names are what other code opens the windows by. The return screen, for one, gives "prtoutpb"
// as its print window, so a new name must be changed there too.
void registerRentalPrints(Registry& registry)
{
    // clang-format off
    registry.add("prent", ReportForm{
        .title = "租賃單資料列印",
        .criteria = Form{printedNumber("租賃單號"), br, Strip{chkbox("尺寸表", BySize), note("(註記+貨組排序)")}},
        .build = chosenContractPrint,
        .emptyMessage = {}});
    // clang-format on
    registry.add("prtoutp", documentPrint("出借單資料列印", "出借單號", issuePrint));
    registry.add("prtoutpb", documentPrint("還貨單資料列印", "還貨單號", returnPrint));
    registry.add("ptrenter", ReportForm{"期間租賃單明細表", contractCriteria(), periodContracts});
    registry.add("ptrtoutp", ReportForm{"期間租借出庫明細", issueCriteria(), periodIssues});
    registry.add("ptrtoutpb", ReportForm{"期間歸還入庫明細", movementCriteria("歸還期間 從"), periodReturns});

    // The contract has two layouts, plain and with the size table, so it is registered apart from
    // the loop, which handles windows with one layout.
    registry.add("scr_prent", printAdjustment(AdjustmentTitle, {{{}, "rprent"}, {"尺寸表", "rprentsize"}}));
    // Names are built from the window's own: "prtoutp" gives the window "scr_prtoutp", which
    // adjusts the layout "rprtoutp".
    for (const QString name : {"prtoutp", "prtoutpb", "ptrenter", "ptrtoutp", "ptrtoutpb"})
        registry.add("scr_" + name, printAdjustment(AdjustmentTitle, "r" + name));
}

} // namespace kevra
