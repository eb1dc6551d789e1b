/*
 * Registers the receivables windows and prints by handing one registry to each group's function in
 * turn; a new group has to be called here as well.
 */
#include "receivables/windows.h"

#include "receivables/screens/screens.h"

namespace kevra {

void registerReceivables(Registry& registry)
{
    registerReceiptScreen(registry);
    registerReceiptDetails(registry);
    registerReceiptPickers(registry);
    registerDepositScreen(registry);
    registerContractDeposit(registry);
    registerRefundScreen(registry);
    registerDepositPickers(registry);
    registerInstalmentPlan(registry);
    registerInstalmentWriteOff(registry);
    registerReceivablePrints(registry);
}

} // namespace kevra
