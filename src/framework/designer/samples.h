#pragma once

#include "report/engine/layout.h"

namespace kevra {

/// The report with a made-up field for each name of the layout that it lacks. One without rows gets some.
Report withSamples(Report report, const Layout& layout, const ReportStyle& style);

} // namespace kevra
