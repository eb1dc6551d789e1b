#include "partners/windows.h"

#include "partners/screens/screens.h"

namespace kevra {

void registerPartners(Registry& registry)
{
    registerCodeTables(registry);
    registerCodePickers(registry);
    registerStaffScreen(registry);
    registerStaffPickers(registry);
    registerCustomerPickers(registry);
    registerCustomerPrints(registry);
    registerSupplierPickers(registry);
    registerLessorPickers(registry);
    registerPictureZooms(registry);
}

} // namespace kevra
