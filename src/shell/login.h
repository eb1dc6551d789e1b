#pragma once

#include "shell/rights.h"
#include "store/row.h"

#include <optional>

namespace kevra {

class Context;
class Database;

/// Who has that id and password: the single account of the settings, or a row of `usermark` with its rights.
/// Otherwise throws Refusal.
User checkLogin(Context& context, const QString& id, const QString& password);

/// The first user, in stored order, whose id agrees with the typed one in its first ten characters and, when a
/// password is given, whose password it is. The keypads of the front desk prove their staff so.
std::optional<Row> confirmedUser(Database& database, const QString& id, const std::optional<QString>& password);

} // namespace kevra
