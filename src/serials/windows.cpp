/*
 * Fills one registry with the windows of this area by handing it to each window group's own
 * registration function in turn.
 */
#include "serials/windows.h"

#include "serials/screens/screens.h"

namespace kevra {

void registerSerials(Registry& registry)
{
    registerSerialScreen(registry);
    registerSerialPickers(registry);
    registerDocumentList(registry);
    registerBatchScreens(registry);
    registerImportScreen(registry);
    registerPeriodReports(registry);
    registerCertificatePrint(registry);
}

} // namespace kevra
