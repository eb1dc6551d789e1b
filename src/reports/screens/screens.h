/*
 * Declares the functions that enter the report and counter windows in the registry, under the
 * names that open them.
 */
#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerStockReports(Registry& registry);
void registerStatisticsReports(Registry& registry);
void registerCounterDesk(Registry& registry);
void registerRentalLists(Registry& registry);
void registerCustomerHistoryLists(Registry& registry);
void registerStockList(Registry& registry);

} // namespace kevra
