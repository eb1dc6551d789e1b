#include "rental/windows.h"

namespace kevra {

void registerRental(Registry&) {}

} // namespace kevra
