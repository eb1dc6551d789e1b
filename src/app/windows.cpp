/*
 * Fills one registry with the windows of the whole program: each area's register function adds its
 * own to the same object, which is then returned by value.
 */
#include "app/windows.h"

#include "app/login_window.h"
#include "cashbook/windows.h"
#include "catalogue/windows.h"
#include "cheques/windows.h"
#include "contacts/windows.h"
#include "framework/windows.h"
#include "frontdesk/windows.h"
#include "maintenance/windows.h"
#include "partners/windows.h"
#include "purchasing/windows.h"
#include "receivables/windows.h"
#include "rental/windows.h"
#include "reports/windows.h"
#include "serials/windows.h"
#include "stock/windows.h"

namespace kevra {

Registry allWindows()
{
    Registry registry;
    registerFramework(registry);
    registerPartners(registry);
    registerContacts(registry);
    registerCatalogue(registry);
    registerStock(registry);
    registerCashbook(registry);
    registerCheques(registry);
    registerRental(registry);
    registerReceivables(registry);
    registerPurchasing(registry);
    registerSerials(registry);
    registerFrontDesk(registry);
    registerReports(registry);
    registerMaintenance(registry);
    // Login belongs to no area, so it is added here. Start-up asks for this name when login is on,
    // and goes on only if the answer is true.
    registry.add<LoginWindow>("getpass");
    return registry;
}

} // namespace kevra
