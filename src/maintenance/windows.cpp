#include "maintenance/windows.h"

namespace kevra {

void registerMaintenance(Registry&) {}

} // namespace kevra
