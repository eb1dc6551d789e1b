#include "framework/windows.h"

#include "framework/dialogs/dialogs.h"
#include "framework/pickers/phrase_list.h"
#include "framework/printing/adjustment.h"

namespace kevra {

void registerFramework(Registry& registry)
{
    registry.add<CalendarWindow>("kvcalendar");
    registry.add<HelpWindow>("help");
    registry.add<PhotoWindow>("showphoto");
    registry.add<AddressWindow>("getaddr");
    registry.add<PhraseList>("lookphrase");
    registry.add("scr_stdadj", screenAdjustment("調整視窗", {"欄位名稱調整(Screen)"}));
}

} // namespace kevra
