#include "partners/windows.h"

#include "partners/screens/screens.h"

namespace kevra {

void registerPartners(Registry& registry)
{
    registerCodeTables(registry);
    registerStaffScreen(registry);
    registerStaffPickers(registry);
    registerCustomerPrints(registry);
}

} // namespace kevra
