/*
 * Passes one registry through six registration functions, so that a single call registers the
 * report windows.
 */
#include "reports/windows.h"

#include "reports/screens/screens.h"

namespace kevra {

void registerReports(Registry& registry)
{
    registerStockReports(registry);
    registerStatisticsReports(registry);
    registerCounterDesk(registry);
    registerRentalLists(registry);
    registerCustomerHistoryLists(registry);
    registerStockList(registry);
}

} // namespace kevra
