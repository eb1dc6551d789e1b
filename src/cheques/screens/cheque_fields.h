#pragma once

#include "framework/screens.h"

namespace kevra {

/// The company's bank accounts, with their names and numbers.
Entry accountList(const QString& caption, const Column& code);

/// A query window's answer when something was chosen: neither cancel nor a list closed without a choice.
std::optional<QString> chosenCode(const std::optional<Choice>& choice);

} // namespace kevra
