#include "partners/windows.h"

#include "partners/screens/screens.h"

namespace kevra {

void registerPartners(Registry& registry)
{
    registerCodeTables(registry);
    registerCodePickers(registry);
    registerStaffScreen(registry);
    registerStaffPickers(registry);
    registerCustomerScreen(registry);
    registerCustomerPages(registry);
    registerCustomerPickers(registry);
    registerSupplierScreen(registry);
    registerSupplierPickers(registry);
    registerLessorScreen(registry);
    registerLessorPickers(registry);
    registerPartnerPrints(registry);
    registerMailingScreen(registry);
    registerPictureZooms(registry);
}

} // namespace kevra
