#include "cheques/windows.h"

namespace kevra {

void registerCheques(Registry&) {}

} // namespace kevra
