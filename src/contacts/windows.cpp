#include "contacts/windows.h"

namespace kevra {

void registerContacts(Registry&) {}

} // namespace kevra
