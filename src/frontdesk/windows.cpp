/*
 * Passes one registry in turn to the registration function of each group of front-desk windows,
 * from invoices and shifts to the cashier and payment, so that a single call adds them all. A new
 * group joins the front desk here.
 */
#include "frontdesk/windows.h"

#include "frontdesk/screens/screens.h"

namespace kevra {

void registerFrontDesk(Registry& registry)
{
    registerInvoiceWindows(registry);
    registerInvoiceVoid(registry);
    registerInvoicePrinterWindows(registry);
    registerShiftWindows(registry);
    registerStaffClock(registry);
    registerFrontDeskPrints(registry);
    registerGoodsPages(registry);
    registerCallNumberWindows(registry);
    registerSaleRemarkWindow(registry);
    registerRentalPeriodWindow(registry);
    registerCashier(registry);
    registerPayment(registry);
    registerChangeWindow(registry);
    registerCashierKeypads(registry);
    registerDeskMovementWindows(registry);
    registerCashierStockWindow(registry);
    registerCashierLists(registry);
    registerLookAheadWindow(registry);
}

} // namespace kevra
