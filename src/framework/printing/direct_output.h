#pragma once

#include "report/exports/eprint.h"

namespace kevra {

class Screen;

enum class Destination { Printer, Preview, File };
enum class FileType { AsInSettings = 0, Spreadsheet = 1, None = 2, Text = 3 };

/// Output for a screen without a print bar. The listing describes a FileType::Spreadsheet. Throws Error.
void xReport(Screen& screen, Destination destination, const Report& report, FileType type = FileType::AsInSettings,
             const Listing& listing = {});

} // namespace kevra
