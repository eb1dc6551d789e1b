#pragma once

#include "report/engine/report.h"
#include "shell/context.h"

// One stored document each. A number that is not stored prints blank values and no lines.

namespace kevra {

Report contractPrint(Context& context, const QString& number);
/// The contract with the lines of one note and item group folded into a row of sizes.
Report contractSizePrint(Context& context, const QString& number);
Report issuePrint(Context& context, const QString& number);
Report returnPrint(Context& context, const QString& number);

} // namespace kevra
