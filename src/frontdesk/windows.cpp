#include "frontdesk/windows.h"

#include "frontdesk/screens/screens.h"

namespace kevra {

void registerFrontDesk(Registry& registry)
{
    registerCashier(registry);
    registerPayment(registry);
    registerCashierKeypads(registry);
}

} // namespace kevra
