#pragma once

#include "shell/settings.h"
#include "store/query.h"
#include "store/row.h"

namespace kevra {

/// A field whose meaning the installation chooses.
struct UserField {
    Field<QString> field;
    /// As the settings hold it; blank when there is none.
    QString ownCaption;
    /// That, or else "自定(C1)".
    QString caption;
};

/// The one at `index`, from 0, of a series whose captions of eight characters begin at `firstCaption`.
/// The `index`th caption, eight bytes each, of a block of captions.
UserField userField(const Settings& settings, const Field<QString>& field, const Position& captions, int index);

// Those of the five that are switched on.
std::vector<UserField> customerUserFields(const Settings& settings);
std::vector<UserField> supplierUserFields(const Settings& settings);

enum class UserFieldMatch { Contains, Equals };

/// The condition of those user fields of the customer that the criteria hold, under the fields' own names.
Expr customerUserFieldsMatch(const Row& criteria, UserFieldMatch match);

} // namespace kevra
