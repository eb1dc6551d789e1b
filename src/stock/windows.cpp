#include "stock/windows.h"

namespace kevra {

void registerStock(Registry&) {}

} // namespace kevra
