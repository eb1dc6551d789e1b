#pragma once

#include "report/engine/report.h"

// The site's own programs that print the front desk's papers over a serial port: the standard-format invoice and
// the receipts. Each is handed the rows and the named values that a layout would get.

namespace kevra {

class Context;
class TillDevices;

/// The program folder's program of that name, or else the one shipped with the system.
QString tillProgramPath(const Context& context, const QString& name);

/// Runs it over the report, with `send(text)` writing to the port in the devices' code page. The report's texts
/// reach it as device text, so that only the program's own control codes go to the port. Throws Error, and
/// ScriptError when the program is faulty.
void runTillProgram(Context& context, TillDevices& devices, const QString& name, const Report& report, int port);

} // namespace kevra
