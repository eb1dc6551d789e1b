#include "catalogue/reports/item_list.h"

#include "catalogue/rules/item_classes.h"
#include "catalogue/rules/item_search.h"
#include "catalogue/rules/items.h"

namespace kevra {

Report itemList(Context& context, const Row& criteria)
{
    Rows rows = context.db().rows(reportedItems(context).where(inCodeRange(criteria) && inClasses(criteria)));
    if (rows.empty())
        throw Refusal("無此資料", Refusal::Tone::Stop);
    const ItemListLayout& layout = ItemListLayouts[criteria[itemListLayout] - 1];
    // Under their own names the classes would be those of the row.
    const Row values{{textField("cptype"), layout.title},
                     {textField("ckindno"), criteria[goods::kindno]},
                     {textField("cmkindno"), criteria[goods::mkindno]},
                     {textField("cskindno"), criteria[goods::skindno]}};
    return {layout.name, std::move(rows), values};
}

} // namespace kevra
