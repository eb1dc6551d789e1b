/*
 * Registers the printed item list and its adjustment window. Both are filled from ItemListLayouts
 * in one loop, so a layout added there appears in the choices and among the adjustable layouts.
 */
#include "catalogue/reports/item_list.h"
#include "catalogue/screens/item_fields.h"
#include "catalogue/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

void registerItemList(Registry& registry)
{
    QStringList captions;
    Adjustment::Variants layouts;
    for (const ItemListLayout& layout : ItemListLayouts) {
        captions << layout.caption;
        layouts.emplace_back(layout.caption, layout.name);
    }
    const auto mayChoose = [](Screen& screen, int choice) {
        // Choices count from 1 and the layouts from 0, so choice 3 reads ItemListLayouts[2]. A
        // layout that shows costs can be chosen only by a user who may see them.
        return !ItemListLayouts[choice - 1].showsCosts || screen.context().seesCosts();
    };

    Items criteria = itemSelection(RangeStart::Blank);
    criteria.push_back(opkey("報 表 類 型", itemListLayout, captions).vertical().initially(1).choosableWhen(mayChoose));
    registry.add("pgoods", ReportForm{.title = "品項基本資料列印", .criteria = Form(criteria), .build = itemList});
    registry.add("scr_pgoods", printAdjustment("調整處理視窗", layouts));
}

} // namespace kevra
