#include "cashbook/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

/// Rows keep their number for good; new ones go on from the highest, in grid order.
void numberNewItems(Database&, Lines& items)
{
    int highest = 0;
    for (const Row& row : items)
        highest = std::max(highest, row[costi::pkno]);
    for (Row& row : items) {
        if (row[costi::pkno] == 0)
            row.set(costi::pkno, ++highest);
    }
}

} // namespace

void registerCashItems(Registry& registry)
{
    using namespace costi;
    // clang-format off
    registry.add("costi", CodeTable{
        .title = "費用科目基本資料建立",
        .view = &views::costi_v,
        .columns = {{"科目代號", itemno}, {"科目名稱", itemname}, {"金額", amount, Mask::Price},
                    Entry("備註", rem).width(30), chkbox("代收", bmark), shown("序", pkno)},
        .required = itemno,
        .isAdjustable = true,
        .notCopied = {pkno},
        .beforeSave = numberNewItems});
    registry.add("seekcosti", Seek{"費用科目資料選擇視窗", &views::costi_sv,
                                   {{"科目代號", itemno}, {"科目名稱", itemname}}});
    // clang-format on
    registry.add("scr_costi", screenAdjustment("調整視窗"));
}

} // namespace kevra
