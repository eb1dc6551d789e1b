#pragma once

#include "framework/forms/layout.h"

namespace kevra {

/// Cards one below the other that read as one form: their labels and fields line up, and they share the spare
/// height, so that two columns side by side end level.
struct CardColumn : Item {
    CardColumn(std::initializer_list<Card> cards);
};

} // namespace kevra
