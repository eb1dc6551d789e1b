#pragma once

#include "report/engine/report.h"
#include "shell/context.h"
#include "shell/criteria.h"

namespace kevra {

enum class ReturnState { Returned = 1, Outstanding, Either };

/// Besides the shared criteria, under the name that the layouts read.
namespace criterion {
inline constexpr auto returnState = intField("lnOpkey");
} // namespace criterion

Report periodContracts(Context& context, const Row& criteria);
Report periodIssues(Context& context, const Row& criteria);
Report periodReturns(Context& context, const Row& criteria);

} // namespace kevra
