#include "app/windows.h"

#include "app/login_window.h"
#include "catalogue/windows.h"
#include "framework/windows.h"
#include "maintenance/windows.h"
#include "partners/windows.h"
#include "purchasing/windows.h"
#include "receivables/windows.h"
#include "rental/windows.h"
#include "reports/windows.h"

namespace kevra {

Registry allWindows()
{
    Registry registry;
    registerFramework(registry);
    registerPartners(registry);
    registerCatalogue(registry);
    registerRental(registry);
    registerReceivables(registry);
    registerPurchasing(registry);
    registerReports(registry);
    registerMaintenance(registry);
    registry.add<LoginWindow>("getpass");
    return registry;
}

} // namespace kevra
