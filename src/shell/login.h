#pragma once

#include "shell/rights.h"

namespace kevra {

class Context;

/// What `usermark.logid` and the single account's setting hold. Blanks around a password are no part of it, and
/// only its first 15 characters count.
QString loginHash(const QString& password);
bool matchesLoginHash(const QString& password, const QString& hash);

/// Who has that id and password: the single account of the settings, or a row of `usermark` with its rights.
/// Otherwise throws Refusal.
User checkLogin(Context& context, const QString& id, const QString& password);

} // namespace kevra
