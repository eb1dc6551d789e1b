#pragma once

#include "framework/controls/input.h"

namespace kevra {

/// The kind of Input that the entry asks for.
Input* createEditor(Screen& screen, const Entry& entry, std::optional<Input::CellHost> cell);

QLabel* noteLabel(const QString& text);

} // namespace kevra
