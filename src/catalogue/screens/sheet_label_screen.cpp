/*
 * Prints item labels in the numbers the user settles on. output() computes the counts from the
 * criteria, lets SheetCountWindow edit them in place, then turns them into label rows for the
 * layout. The preview path, labelsAsCounted(), takes the computed counts without that window.
 */
#include "catalogue/rules/sheet_labels.h"
#include "catalogue/screens/item_fields.h"
#include "catalogue/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

constexpr char SheetLayout[] = "lplabelg";
// The note under the list speaks of exactly three user fields, so it has to change together with
// this number.
constexpr int PrintedUserFields = 3;

class SheetCountWindow : public Screen {
public:
    // counts belongs to the caller and must outlive the window; the grid works on it directly, so
    // the caller reads the result from it after run().
    SheetCountWindow(const Opening& opening, Lines& counts) : Screen(opening)
    {
        setTitle("品項標籤列印");
        std::vector<Entry> columns{
            itemKey("品項代號", goods::goodno).onLeave([this](Row& line) { completeSheetLabel(db(), line); }),
            {"品項名稱", goods::goodname},
            {"張數", sheetLabel::count},
            {"單位", goods::unit},
        };
        const std::vector<UserField> own = itemUserFields(settings());
        // first() requires itemUserFields() to have returned at least this many fields.
        for (const UserField& each : std::span(own).first(PrintedUserFields))
            columns.push_back(getkey(each.caption, each.field).width(14));
        setBody(Stack{xbrowse(counts, columns).visibleRows(14),
                      note("註：單位後的欄位，依序為貨品自定欄位（一）、自定欄位（二）、自定欄位（三）"),
                      okCancel([this] { answer(); })});
    }
};

Form criteria()
{
    Items items = itemSelection(RangeStart::Lowest);
    items.push_back(note("標籤格式：A4 3排(67 x 48 mm)"));
    return Form(items);
}

/// What the designer previews.
Report labelsAsCounted(Context& context, const Row& criteria)
{
    return {SheetLayout, sheetLabels(sheetLabelCounts(context.db(), criteria))};
}

class SheetLabelScreen : public ReportScreen {
public:
    explicit SheetLabelScreen(const Opening& opening)
        : ReportScreen(
            opening,
            {.title = "品項標籤列印系統", .criteria = criteria(), .build = labelsAsCounted, .onlyPrints = true})
    {
    }

private:
    void output(Output to, PageRange) override
    {
        Lines counts = sheetLabelCounts(db(), record());
        // A false result from run() ends the job before anything is printed.
        if (!SheetCountWindow(satellite("plabbrog"), counts).run())
            return;
        // Counts that yield no labels print nothing rather than an empty report.
        if (Rows labels = sheetLabels(counts); !labels.empty())
            xReport2(*this, to, {SheetLayout, std::move(labels)});
    }
};

} // namespace

void registerSheetLabels(Registry& registry)
{
    registry.add<SheetLabelScreen>("plabelg");
    registry.add("scr_plabelg", printAdjustment("調整處理視窗", SheetLayout));
}

} // namespace kevra
