/*
 * Builds the criteria boxes that reports share and registers a report together with its adjustment
 * window. The boxes write to fields in `criterion`, so a form and its report function meet in
 * those fields.
 */
#include "reports/screens/report_boxes.h"

#include "reports/screens/totals_screen.h"

namespace kevra {

Item itemRange(const CodeRange& range, RangeStart start)
{
    return pchoice_w("品項代號 從", range.first, range.last, goods::goodno, "seekgood", start);
}

Item customerRange(RangeStart start)
{
    // The field pair is fixed, while `itemRange` takes its pair from the caller.
    const auto& [first, last] = criterion::customers;
    return pchoice_w("客戶代號 從", first, last, ctm::ctmno, "seekctm", start);
}

Item dateRange(const QString& caption, const DateRange& range)
{
    return pchoice_x(caption, range.first, range.last);
}

Entry staffBox()
{
    return fgetkey("業務代號", criterion::staffMember).lookup(sales::salesno).search("seeksales");
}

Entry departmentBox()
{
    return fgetkey("部門代號", criterion::department).lookup(dept::deptno).search("seekdept");
}

Entry documentKindBox()
{
    return combo("單據類別", criterion::documentKind,
                 from(tkind::table).select({tkind::tkindno, tkind::tkindname}).orderBy({tkind::tkindno}))
        .width(20);
}

Entry dataTypeOption()
{
    // The initial choice is the number of the enumerator, so the captions must keep the order of
    // `DataType`.
    return opkey("資料型態", criterion::dataType, {"租賃", "買斷", "全部"}).initially(int(DataType::Rental));
}

Registration& addReport(Registry& registry, const QString& name, ReportForm form, const Adjustment& adjustment)
{
    // The report function itself refuses an empty result, so the form needs no message.
    form.emptyMessage.clear();
    registry.add("scr_" + name, adjustment);
    QStringList layouts;
    for (const auto& [caption, layout] : adjustment.layouts)
        layouts << layout;
    return registry.add<TotalsScreen>(name, std::move(form), layouts);
}

Adjustment adjustmentOf(const QString& layout)
{
    return printAdjustment("調整處理視窗", layout);
}

} // namespace kevra
