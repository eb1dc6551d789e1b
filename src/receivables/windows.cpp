#include "receivables/windows.h"

namespace kevra {

void registerReceivables(Registry&) {}

} // namespace kevra
