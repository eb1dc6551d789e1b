/*
 * Registers three reports on serials in a period, by entry, purchase or warranty date, each with a
 * window to adjust its layout. criteriaWith() builds the criteria they share, and each report adds
 * its own date ranges. The build callbacks all call periodSerials() and differ only in the
 * SerialPeriod they pass. The main dates sit in firstDate and lastDate in all three, whether they
 * mean entry or purchase.
 */
#include "framework/screens.h"
#include "serials/reports/period_serials.h"
#include "serials/screens/screens.h"

namespace kevra {

namespace {

using namespace serial_period;

constexpr char AdjustmentTitle[] = "調整處理視窗";

// The two criteria fields hold what the user enters; stored is the table column whose lowest and
// highest values go with the ends of the range.
Item dateRange(const QString& caption, const Column& first, const Column& last, const Column& stored)
{
    return range(getkey(caption, first).lowest(stored), getkey("至", last).highest(stored));
}

/// The criteria that the three reports share, beneath their own main date range.
Form criteriaWith(Item mainDates, Item warrantyEnd, std::optional<Entry> own = {})
{
    const auto equalTo = [](const QString& caption, const Column& field) { return getkey(caption, field).keepCase(); };
    // clang-format off
    Items criteria{
        std::move(mainDates), br,
        // Two serial numbers side by side are as wide as two pairs of the lines below.
        pchoice_w("產品序號 從", firstSerial, lastSerial, pdsn::sno, "seekpdsn").span(2), br,
        std::move(warrantyEnd), br,
        fgetkey("產品代號", item).lookup(goods::goodno).search("seekgood"), equalTo("批號", lot), br,
        equalTo("子件序號1", part1).phrases("子件序號"), equalTo("子件序號2", part2).phrases("子件序號"), br,
        getkey("客戶名稱", customerName).keepCase().width(30).span(2), br,
        getkey("型　　別", type).keepCase(), getkey("廠　　牌", brand).keepCase()};
    // clang-format on
    if (own)
        criteria.insert(criteria.end(), {br, *own});
    return Form(std::move(criteria));
}

// Serves the first two reports. The warranty report builds a range of its own, since its upper end
// can come from the caller.
Item warrantyRange()
{
    return dateRange("保固日期 從", firstWarranty, lastWarranty, pdsn::wddate);
}

} // namespace

void registerPeriodReports(Registry& registry)
{
    // clang-format off
    const Form entered = criteriaWith(dateRange("建檔日期 從", firstDate, lastDate, pdsn::datadate), warrantyRange(),
        getkey("存放位置", place).keepCase().phrases("存放位置"));
    // The one report of the three with a choice of sort order, placed in a form of its own beneath
    // the shared criteria.
    registry.add("pdaysn", ReportForm{
        .title = "產品序號查詢明細",
        .criteria = Stack{entered, Form{opkey("排序方式", order, {"建檔日期", "產品序號"}).initially(1)}},
        .build = [](Context& context, const Row& criteria) {
            return periodSerials(context, criteria, SerialPeriod::Entered);
        },
        .emptyMessage = "無此資料"});

    // The same two date fields as in the report above, here bounded by the purchase date;
    // SerialPeriod::Bought tells periodSerials() which report is wanted.
    registry.add("pdaybuysn", ReportForm{
        .title = "期間產品購買明細表",
        .criteria = criteriaWith(dateRange("購買日期 從", firstDate, lastDate, pdsn::buydate), warrantyRange()),
        .build = [](Context& context, const Row& criteria) {
            return periodSerials(context, criteria, SerialPeriod::Bought);
        },
        .emptyMessage = "無此資料"});

    // The start desk hands it the working date, the end of the warranties to list.
    const Item warrantiesDue = range(
        getkey("保固日期 從", firstWarranty).lowest(pdsn::wddate),
        getkey("至", lastWarranty).initiallyFrom([](Screen& screen) {
            // A valid date from the caller becomes the upper end; anything else gives way to the
            // latest warranty date in the table. The lower end is not affected, so a given date of
            // 31 March lists from the earliest warranty up to that day.
            const Value given = screen.argument(0);
            return given.isDate() && given.date().isValid()
                       ? given : screen.db().value(from(pdsn::table).select({maximum(pdsn::wddate)}));
        }));
    registry.add("pdaywd", ReportForm{
        .title = "期間產品保固明細",
        .criteria = criteriaWith(dateRange("購買日期 從", firstDate, lastDate, pdsn::buydate), warrantiesDue),
        .build = [](Context& context, const Row& criteria) {
            return periodSerials(context, criteria, SerialPeriod::Warranty);
        },
        .emptyMessage = "無此資料"});

    // The names follow the report's own: pdaysn has the adjustment scr_pdaysn and the layout
    // rpdaysn.
    registry.add("scr_pdaysn", printAdjustment(AdjustmentTitle, "rpdaysn"));
    registry.add("scr_pdaybuysn", printAdjustment(AdjustmentTitle, "rpdaybuysn"));
    registry.add("scr_pdaywd", printAdjustment(AdjustmentTitle, "rpdaywd"));
    // clang-format on
}

} // namespace kevra
