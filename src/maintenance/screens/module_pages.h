#pragma once

#include "maintenance/screens/settings_pages.h"

namespace kevra {

/// The invoice module's check of its printer: given a port, it answers the printer's status code.
inline constexpr char InvoicePrinterCheck[] = "checkrecp";

// The pages of the option modules.
Item callerPage(SettingsFields& fields);
Item smsPage(SettingsFields& fields, Hook askBalance);
Item mailPage(SettingsFields& fields);
Item todoPage(SettingsFields& fields);
Item stocktakingPage(SettingsFields& fields);
Item invoicePage(SettingsFields& fields);
Item frontDeskPage(SettingsFields& fields);
Item cashBookPage(SettingsFields& fields);
Item serialPage(SettingsFields& fields);

} // namespace kevra
