#include "cashbook/windows.h"

namespace kevra {

void registerCashbook(Registry&) {}

} // namespace kevra
