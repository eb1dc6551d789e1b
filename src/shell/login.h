#pragma once

#include "shell/rights.h"

namespace kevra {

class Context;

/// Who has that id and password: the single account of the settings, or a row of `usermark` with its rights.
/// Otherwise throws Refusal.
User checkLogin(Context& context, const QString& id, const QString& password);

} // namespace kevra
