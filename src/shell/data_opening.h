#pragma once

#include "schema/creation.h"
#include "shell/context.h"

namespace kevra {

/// Context::openData, telling `building` of each table that it creates, as the first start on a new database does.
void openData(Context& context, const TableBuilding& building);

} // namespace kevra
