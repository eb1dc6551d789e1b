#include "frontdesk/windows.h"

namespace kevra {

void registerFrontDesk(Registry&) {}

} // namespace kevra
