#pragma once

#include "report/engine/short_form.h"

namespace kevra {

/// Turns the short form into bands. The layout's own bands keep a place among them: page heads above the column
/// heads, closing bands above the signatures, all others after the house style's.
void applyHouseStyle(const ShortForm& form, Layout& layout);

} // namespace kevra
