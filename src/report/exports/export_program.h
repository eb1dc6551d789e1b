#pragma once

#include "report/engine/report.h"

namespace kevra {

/// What a new export program is copied from; it also describes what a program may use.
inline constexpr auto ExportTemplate = ":/share/prg/stdrptexport.js";

/// Runs an export program, which can write into that folder only. Answers the last file that it wrote, or nothing
/// if it wrote none. Throws Error, naming the program and its line, and then has written nothing.
QString runExportProgram(const QString& path, const Report& report, const QString& outputFolder,
                         DateFormat dateFormat = DateFormat::YearMonthDay);

} // namespace kevra
