#pragma once

#include "report/engine/report.h"
#include "shell/context.h"

namespace kevra {

/// A stored payment: a section for its goods received and one for its returns, as rows of eight texts `col1` to `col8`.
/// A payment without lines has no rows.
Report paymentPrint(Context& context, const QString& number);

} // namespace kevra
