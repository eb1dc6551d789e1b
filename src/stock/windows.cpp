/*
 * Registers the stocktaking windows in one call, so callers need not know the separate groups.
 */
#include "stock/windows.h"

#include "stock/screens/screens.h"

namespace kevra {

void registerStock(Registry& registry)
{
    registerStocktakingScreen(registry);
    registerCountImport(registry);
    registerStocktakingPickers(registry);
    registerStocktakingPrint(registry);
}

} // namespace kevra
