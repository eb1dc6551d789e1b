/*
 * Registers the catalogue's windows by calling each group's own function in turn. A new group
 * needs its declaration in screens.h and a call here.
 */
#include "catalogue/windows.h"

#include "catalogue/screens/screens.h"

namespace kevra {

void registerCatalogue(Registry& registry)
{
    registerClassScreens(registry);
    registerClassPickers(registry);
    registerItemScreen(registry);
    registerItemGroup(registry);
    registerItemPickers(registry);
    registerItemSearches(registry);
    registerQuickAdd(registry);
    registerBatchPick(registry);
    registerItemList(registry);
    registerSheetLabels(registry);
    registerBarcodeScreen(registry);
}

} // namespace kevra
