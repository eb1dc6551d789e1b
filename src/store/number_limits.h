#pragma once

#include "store/table.h"

namespace kevra {

/// The most negative number that Column::holds() takes, its sign taking a character of the width; none for a column
/// of any width. Column::largest() is the other end.
std::optional<Decimal> smallest(const Column& column);

} // namespace kevra
