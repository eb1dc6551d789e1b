#pragma once

#include "store/database.h"

namespace kevra {

/// Gives each line the name, unit and other describing fields of its item; blank where the item is gone.
void addItemFields(Database& database, Rows& lines);

} // namespace kevra
