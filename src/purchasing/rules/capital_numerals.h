#pragma once

#include "base/decimal.h"

namespace kevra {

/// The amount, rounded to whole units, in capital numerals as every document writes them: "壹仟零壹圓整" for 1001.
QString capprice(const Decimal& amount);

} // namespace kevra
