#pragma once

#include "report/engine/report.h"
#include "schema/tables.h"
#include "shell/context.h"

namespace kevra {

namespace user_rights {
inline constexpr auto user = usermark::logno.as("cLogno");
}

/// One user with the rights of each function. The layout never sees the password's hash.
Report userRights(Context& context, const Row& criteria);

} // namespace kevra
