/*
 * Registers the cheque and bank account windows by handing one Registry to each group's
 * registration function in turn.
 */
#include "cheques/windows.h"

#include "cheques/screens/screens.h"

namespace kevra {

void registerCheques(Registry& registry)
{
    registerAccountScreen(registry);
    registerBankPickers(registry);
    registerChequeScreens(registry);
    registerChequePickers(registry);
    registerChequeBatches(registry);
    registerChequePrints(registry);
}

} // namespace kevra
