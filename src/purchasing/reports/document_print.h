#pragma once

#include "report/engine/report.h"
#include "shell/context.h"

namespace kevra {

// The layouts of the forms that the settings choose.
QString purchaseLayout(const Settings& settings);
QString purchaseReturnLayout(const Settings& settings);

// Both print the header and lines that they are handed, filled up with blank rows to a multiple of ten.
Report purchasePrint(Context& context, const Row& header, const Rows& lines);
Report purchaseReturnPrint(Context& context, const Row& header, const Rows& lines);

} // namespace kevra
