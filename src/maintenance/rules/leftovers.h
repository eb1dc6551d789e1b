#pragma once

#include "shell/context.h"

namespace kevra {

/// Removes what a killed backup, restore or structure update left behind: files written aside under `.part` with
/// their journals, and dated backup folders that stayed empty. Nothing else is touched. Call it only while no other
/// workstation can be writing a backup.
void removeLeftovers(Context& context);

} // namespace kevra
