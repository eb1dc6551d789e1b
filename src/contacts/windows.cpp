/*
 * Gathers the registration of the contact windows into one call, which hands the same registry to
 * each group's own function in turn.
 */
#include "contacts/windows.h"

#include "contacts/screens/screens.h"

namespace kevra {

void registerContacts(Registry& registry)
{
    registerToDoScreens(registry);
    registerToDoPickers(registry);
    registerPhoneMessageScreens(registry);
    registerPhoneMessagePickers(registry);
    registerContactPrints(registry);
    registerLeaveMessageWindow(registry);
    registerMailWindows(registry);
    registerSmsWindows(registry);
    registerCallWindows(registry);
}

} // namespace kevra
