/*
 * Declares the registration functions of the catalogue's window groups, which registerCatalogue()
 * calls. Registry is only forward-declared, which is enough for reference parameters and spares
 * includers the framework's header.
 */
#pragma once

namespace kevra {

class Registry;

void registerClassScreens(Registry& registry);
void registerClassPickers(Registry& registry);
void registerItemScreen(Registry& registry);
void registerItemGroup(Registry& registry);
void registerItemPickers(Registry& registry);
void registerItemSearches(Registry& registry);
void registerQuickAdd(Registry& registry);
void registerBatchPick(Registry& registry);
void registerItemList(Registry& registry);
void registerSheetLabels(Registry& registry);
void registerBarcodeScreen(Registry& registry);

} // namespace kevra
