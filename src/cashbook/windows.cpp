#include "cashbook/windows.h"

#include "cashbook/screens/screens.h"

namespace kevra {

void registerCashbook(Registry& registry)
{
    registerCashItems(registry);
    registerVoucherScreen(registry);
    registerVoucherPickers(registry);
    registerCashReports(registry);
}

} // namespace kevra
