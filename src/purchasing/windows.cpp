#include "purchasing/windows.h"

namespace kevra {

void registerPurchasing(Registry&) {}

} // namespace kevra
