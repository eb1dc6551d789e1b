/*
 * Fills the registry with the framework's windows, each under the name by which it is opened.
 * Names are bound to a window class, with constructor arguments where the class needs them, or to
 * what screenAdjustment() returns. Those marked modal() include the choosers and the staff
 * keypads.
 */
#include "framework/windows.h"

#include "framework/designer/designer_window.h"
#include "framework/designer/program_editor.h"
#include "framework/dialogs/dialogs.h"
#include "framework/pickers/phrase_list.h"
#include "framework/printing/adjustment.h"
#include "framework/printing/page_choosers.h"
#include "framework/printing/previewer.h"
#include "framework/printing/printer_setup.h"
#include "framework/touch/date_picker.h"
#include "framework/touch/staff_keypad.h"

namespace kevra {

void registerFramework(Registry& registry)
{
    registry.add<CalendarWindow>("kvcalendar");
    registry.add<HelpWindow>("help");
    registry.add<PhotoWindow>("showphoto");
    registry.add<AddressWindow>("getaddr");
    registry.add<PhraseList>("lookphrase");
    registry.add("scr_stdadj", screenAdjustment("調整視窗", {"欄位名稱調整(Screen)"}));
    registry.add<PageRangeChooser>("getppage").modal();
    registry.add<PageNumberChooser>("getpageno").modal();
    registry.add<PrinterChooser>("getprinter").modal();
    registry.add<DatePicker>("calendar").modal();
    registry.add<YearList>("lookyear").modal();
    // One class serves three names; the variant decides which fields are shown and what is
    // answered, so each name must keep its own.
    registry.add<StaffKeypad>("chklogin2", StaffKeypad::Variant::IdAndPassword).modal();
    registry.add<StaffKeypad>("chklogin3", StaffKeypad::Variant::IdOnly).modal();
    registry.add<StaffKeypad>("class2", StaffKeypad::Variant::WithShift).modal();
    registry.add<Previewer>("kvpreview").modal();
    registry.add<DesignerWindow>("designer").modal();
    registry.add<ProgramEditor>("prgedit").modal();
}

} // namespace kevra
