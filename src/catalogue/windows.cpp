#include "catalogue/windows.h"

namespace kevra {

void registerCatalogue(Registry&) {}

} // namespace kevra
