/*
 * Passes one registry to each registration function of the purchasing screens; a screen whose
 * function is not called from here is not registered by this module.
 */
#include "purchasing/windows.h"

#include "purchasing/screens/screens.h"

namespace kevra {

void registerPurchasing(Registry& registry)
{
    registerPurchaseScreen(registry);
    registerPurchaseReturnScreen(registry);
    registerPaymentScreen(registry);
    registerPaymentCheque(registry);
    registerPurchaseLineDialogs(registry);
    registerPurchaseBatchPick(registry);
    registerPurchasePickers(registry);
    registerRequisitionPickers(registry);
    registerPurchasePrints(registry);
    registerPurchaseReports(registry);
}

} // namespace kevra
