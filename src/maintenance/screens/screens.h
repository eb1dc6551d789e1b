#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerSystemSettings(Registry& registry);
void registerModuleSettings(Registry& registry);
void registerCompanyTitle(Registry& registry);
void registerDataMaintenance(Registry& registry);
void registerBackupScreens(Registry& registry);
void registerWeekdayBackup(Registry& registry);
void registerServiceWindow(Registry& registry);
void registerStockRecompute(Registry& registry);
void registerUsers(Registry& registry);
void registerPhrases(Registry& registry);
void registerAddressBook(Registry& registry);
void registerAddressFiles(Registry& registry);
void registerAbout(Registry& registry);

} // namespace kevra
