/*
 * Adds the rental windows to the registry, one group after another; a new group needs its own call
 * in registerRental.
 */
#include "rental/windows.h"

#include "rental/screens/screens.h"

namespace kevra {

void registerRental(Registry& registry)
{
    registerContractScreen(registry);
    registerAttachmentWindow(registry);
    registerIssueScreen(registry);
    registerReturnScreen(registry);
    registerDocumentPickers(registry);
    registerBringInPickers(registry);
    registerRentalCodePickers(registry);
    registerRentalPrints(registry);
}

} // namespace kevra
