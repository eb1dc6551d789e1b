/*
 * Declares the functions that add the serial windows and reports to the registry, each for one
 * group of them.
 */
#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerSerialScreen(Registry& registry);
void registerSerialPickers(Registry& registry);
void registerDocumentList(Registry& registry);
void registerBatchScreens(Registry& registry);
void registerImportScreen(Registry& registry);
void registerPeriodReports(Registry& registry);
void registerCertificatePrint(Registry& registry);

} // namespace kevra
