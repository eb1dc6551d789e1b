#pragma once

#include "report/engine/report.h"
#include "shell/context.h"

namespace kevra {

struct ItemListLayout {
    const char* caption;
    const char* title;
    const char* name;
    bool showsCosts = false;
};

inline constexpr ItemListLayout ItemListLayouts[] = {
    {"一般表格", "貨品基本資料表", "rpgoods"}, {"規格表", "貨品規格表", "rpgood1"},
    {"圖片表", "貨品圖片表", "rpgood3"},       {"單價表", "貨品單價表", "rpgood4"},
    {"成本表", "貨品成本表", "rpgood5", true}, {"圖片表(含成本)", "貨品成本圖片表", "rpgood6", true},
};

/// Which of them, from 1.
inline constexpr auto itemListLayout = intField("nptype");

/// The items in the code range and the classes, in stored order.
Report itemList(Context& context, const Row& criteria);

} // namespace kevra
