#pragma once

#include "shell/context.h"

namespace kevra {

/// The login reads no more of an id than this.
inline constexpr int LongestUserId = 10;

/// Throws Refusal when, with these settings and this data, the login is on and nobody can pass it.
void refuseLockOut(const Settings& settings, Database& database);
/// Throws Refusal for an id that the login could not tell from another.
void checkUserId(const QString& id);

/// Inside the transaction that stores the user: the staff member with the user's id gets the user's name, or is added.
void updateStaff(Database& database, const Row& user);

} // namespace kevra
