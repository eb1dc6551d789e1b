#pragma once

#include "framework/forms/screen.h"

namespace kevra {

/// Esc presses the named button.
void bindEscape(Screen& dialog, const QString& cancel = "cancel");
/// Enter presses the first of these named buttons, unless another has the focus, and Esc the second.
void bindDialogKeys(Screen& dialog, const QString& confirm, const QString& cancel);

} // namespace kevra
