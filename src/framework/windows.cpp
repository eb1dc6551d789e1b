#include "framework/windows.h"

#include "framework/printing/adjustment.h"

namespace kevra {

void registerFramework(Registry& registry)
{
    registry.add("scr_stdadj", screenAdjustment("調整視窗", {"欄位名稱調整(Screen)"}));
}

} // namespace kevra
