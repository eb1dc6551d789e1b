#pragma once

#include "driver/station.h"

namespace kevra {

/// Opens every registered window and draws every shipped layout over the station's data, saving each with saveShot().
/// Answers what is wrong: a message on opening, a window crooked at 1366×768 or at 1024×768 (the program's window of
/// the smallest display), whether opened at that size or left open as the program's window narrows to it and widens
/// back, a window that scrolls sideways there, a layout that fails.
QStringList tour(Station& station);

} // namespace kevra
