#include "serials/windows.h"

namespace kevra {

void registerSerials(Registry&) {}

} // namespace kevra
