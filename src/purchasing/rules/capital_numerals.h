#pragma once

#include "base/decimal.h"

namespace kevra {

/// The amount, rounded to whole units, in Chinese capital numerals: "壹仟壹圓整" for 1001. Zeros write nothing.
QString capprice(const Decimal& amount);

} // namespace kevra
