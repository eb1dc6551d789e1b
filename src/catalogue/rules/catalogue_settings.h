#pragma once

#include "partners/rules/user_fields.h"

namespace kevra {

/// The ten of the item screen.
std::vector<UserField> itemUserFields(const Settings& settings);
/// Those of the fifteen that the item searches offer. String 4 holds their switches at 1 to 15 and their captions of
/// eight characters from 21 on; only the service window sets them.
std::vector<UserField> searchedUserFields(const Settings& settings);

bool classesAreOnlyPicked(const Settings& settings);
bool dealerPricesOn(const Settings& settings);
/// Levels count from 1.
QString dealerLevelName(const Settings& settings, int level);
/// Between a group's code and a size.
QString sizeSeparator(const Settings& settings);

} // namespace kevra
