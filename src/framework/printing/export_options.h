#pragma once

#include "report/exports/exports.h"

#include <optional>

namespace kevra {

class Screen;

/// An export button of the previewer.
struct ExportKind {
    ExportFormat format;
    QString caption;
    QString icon;
    QString tip;
    QString hint;
    QString englishHint;
};

std::vector<ExportKind> exportKinds();

struct ExportOptions {
    /// Empty for all pages.
    QString cPagescope;
    /// A whole path; a bare name has been put into the program folder.
    QString cOutputFile;
};

/// Asks for the pages and the file. Nothing when the user cancels.
std::optional<ExportOptions> frmoptions(Screen& screen, const ExportKind& kind);

} // namespace kevra
