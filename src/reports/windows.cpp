#include "reports/windows.h"

namespace kevra {

void registerReports(Registry&) {}

} // namespace kevra
