#pragma once

#include "shell/context.h"

namespace kevra {

/// The login reads no more of an id than this.
inline constexpr int LongestUserId = 10;

/// Throws Refusal when, with these settings and this data, the login is on and nobody can pass it.
void refuseLockOut(const Settings& settings, Database& database);
/// Throws Refusal for an id that the login could not tell from another.
void checkUserId(const QString& id);

/// With `updatesStaff` the staff member whose number is the user's id gets the user's name, or is added.
/// Answers the stored user. Neither of these lets the last usable account go while the login is on.
Row saveUser(Context& context, const Row& user, const Rows& rights, bool updatesStaff);
void deleteUser(Context& context, const Row& user);

} // namespace kevra
