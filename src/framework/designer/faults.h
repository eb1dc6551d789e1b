#pragma once

#include "framework/designer/design.h"

namespace kevra {

/// An expression that does not compile, and where it stands.
struct Fault {
    QString reason;
    int band = 0;
    std::optional<int> element;
};

std::optional<Fault> firstFault(const Design& design, const Report& report, const ReportStyle& style);

} // namespace kevra
