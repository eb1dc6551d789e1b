/*
 * Enters the maintenance windows in the registry by calling the register function of each group. A
 * new group needs its call here before its windows can be opened by name.
 */
#include "maintenance/windows.h"

#include "maintenance/screens/screens.h"

namespace kevra {

void registerMaintenance(Registry& registry)
{
    registerSystemSettings(registry);
    registerModuleSettings(registry);
    registerCompanyTitle(registry);
    registerDataMaintenance(registry);
    registerBackupScreens(registry);
    registerWeekdayBackup(registry);
    registerServiceWindow(registry);
    registerStockRecompute(registry);
    registerUsers(registry);
    registerPhrases(registry);
    registerAddressBook(registry);
    registerAddressFiles(registry);
    registerAbout(registry);
}

} // namespace kevra
