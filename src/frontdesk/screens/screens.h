/*
 * Declares the functions that enter the front desk's windows in a Registry, one function for each
 * group of related windows. The screen classes stay private to their source files, so other code
 * opens a window by its string key, as in ask("recpadd"), and not by its type.
 */
#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerInvoiceWindows(Registry& registry);
void registerInvoiceVoid(Registry& registry);
void registerInvoicePrinterWindows(Registry& registry);
void registerStaffClock(Registry& registry);
void registerShiftWindows(Registry& registry);
void registerFrontDeskPrints(Registry& registry);
void registerGoodsPages(Registry& registry);
void registerCallNumberWindows(Registry& registry);
void registerSaleRemarkWindow(Registry& registry);
void registerRentalPeriodWindow(Registry& registry);
void registerCashier(Registry& registry);
void registerPayment(Registry& registry);
void registerChangeWindow(Registry& registry);
void registerCashierKeypads(Registry& registry);
void registerDeskMovementWindows(Registry& registry);
void registerCashierStockWindow(Registry& registry);
void registerCashierLists(Registry& registry);
void registerLookAheadWindow(Registry& registry);

} // namespace kevra
