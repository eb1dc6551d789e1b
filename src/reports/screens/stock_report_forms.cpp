/*
 * Builds the criteria forms of five stock and lending reports and registers them. A form function
 * returns a title, the input items bound to criterion columns, and the report they belong to;
 * registerStockReports then joins it with a key and an adjustment. Four of the five forms put
 * three class boxes in the middle through withClasses.
 */
#include "framework/forms/class_boxes.h"
#include "framework/screens.h"
#include "reports/reports/lending_reports.h"
#include "reports/reports/stock_reports.h"
#include "reports/screens/report_boxes.h"
#include "reports/screens/screens.h"

namespace kevra {

using namespace criterion;

namespace {

/// The lines of a form, with the three class boxes between them.
Form withClasses(Items above, const ClassBoxes& boxes, const QString& gap, const Items& below)
{
    auto [top, middle, sub] = classBoxes(boxes, ParentClass::WholeCode, gap);
    // The handler outlives this call, so it captures its own copy of the top box; `boxes` is only
    // a reference. The chosen key is appended to what was typed: "A " is trimmed to "A", and
    // choosing key "03" gives "A03". Without a choice the box stays as it was.
    top.onDoubleClick([box = boxes.top](Screen& screen, Row& criteria) {
        const QString typed = criteria[box].trimmed();
        if (const auto choice = screen.ask("seekkind", {.arguments = {typed}}))
            criteria.set(box, typed + choice->key);
    });
    // Each class box gets a line of its own, and the breaks at both ends are added here. Callers
    // therefore put `br` only between their own items, not after the last one above or before the
    // first one below.
    above.insert(above.end(), {br, top, br, middle, br, sub, br});
    above.insert(above.end(), below.begin(), below.end());
    return Form(std::move(above));
}

Entry yesOrNo(const QString& caption, const Column& option)
{
    return opkey(caption, option, {"是", "否"}).initially(int(YesNo::Yes));
}

// clang-format off
ReportForm itemStock()
{
    return {"品項庫存報表列印",
            withClasses({itemRange(stockItems, RangeStart::Lowest)},
                        stockClasses, "　",
                        {yesOrNo("庫存為零是否列印", printsZeroStock), br,
                         yesOrNo("停產是否列印", printsDiscontinued)}),
            pgqty};
}

// Zero stock and discontinued items are alternatives here, one choice stored in a single column,
// whereas itemStock asks two independent questions.
ReportForm storeStock()
{
    return {"品項分倉庫存列印",
            withClasses({itemRange(stockItems, RangeStart::Lowest), br,
                         pchoice_w("庫別代號 從", stores.first, stores.last, stock::stno, "seekstock")},
                        stockClasses, "　",
                        {opkey("列印方式", storeRowsLeftOut, {"庫存為零不印", "停產不印"})
                             .initially(int(StoreRowsLeftOut::Discontinued)), br,
                         chkbox("不印小計", withoutSubtotals)}),
            pdgqty};
}

ReportForm lentOut()
{
    return {"品項借出庫存表",
            withClasses({itemRange(items, RangeStart::Lowest), br,
                         customerRange(RangeStart::Lowest), br,
                         dateRange("借出期間 從", period), br,
                         fgetkey("出庫庫別", store).lookup(stock::stno).search("seekstock")},
                        classes, " ",
                        {dataTypeOption(), br,
                         chkbox("借出庫存為零不列印", openLinesOnly)}),
            pgdrtoutp};
}

// Has no class boxes, so the Form is built directly and every break is written out.
ReportForm dueBack()
{
    return {"品項借出到期表",
            Form{dateRange("預計歸還日 從", period), br,
                 itemRange(items, RangeStart::Lowest), br,
                 customerRange(RangeStart::Lowest), br,
                 staffBox().note("(空白表全部)"), br,
                 documentKindBox().note("(空白表全部)"), br,
                 dataTypeOption()},
            pgrtoutp};
}

// Both ends of the rental start range begin as today, so an unchanged form covers a single day.
ReportForm rentedPerPeriod()
{
    return {"每期租用明細列印",
            withClasses({itemRange(stockItems, RangeStart::Lowest), br,
                         range(getkey("租用起日 從", rentalStarts.first).today(), getkey("至", rentalStarts.last).today())},
                        stockClasses, "　",
                        {yesOrNo("停產是否列印", printsDiscontinued), br,
                         dataTypeOption()}),
            pregqty};
}
// clang-format on

} // namespace

void registerStockReports(Registry& registry)
{
    // The second layout carries the same caption as the subtotal checkbox of storeStock.
    Adjustment twoLayouts = adjustmentOf("rpdgqty");
    twoLayouts.layouts = {{"庫存表", "rpdgqty"}, {"不印小計", "rpdgqty2"}};
    Adjustment unchecked = adjustmentOf("rpregqty");
    unchecked.checksScreenProgram = false;

    // The key comes first and the adjustment name is that key with an "r" in front. The two
    // lending reports are the ones registered without `modal()`.
    addReport(registry, "pgqty", itemStock(), adjustmentOf("rpgqty")).modal();
    addReport(registry, "pdgqty", storeStock(), twoLayouts).modal();
    addReport(registry, "pgdrtoutp", lentOut(), adjustmentOf("rpgdrtoutp"));
    addReport(registry, "pgrtoutp", dueBack(), adjustmentOf("rpgrtoutp"));
    addReport(registry, "pregqty", rentedPerPeriod(), unchecked).modal();
}

} // namespace kevra
