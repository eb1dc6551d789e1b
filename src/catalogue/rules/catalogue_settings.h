#pragma once

#include "shell/settings.h"
#include "store/table.h"

namespace kevra {

/// A field of the item whose meaning the installation chooses.
struct UserField {
    Field<QString> field;
    /// As the settings hold it; blank when there is none.
    QString ownCaption;
    /// That, or else "自定(C1)".
    QString caption;
};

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
