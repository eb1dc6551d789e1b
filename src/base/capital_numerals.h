#pragma once

#include "base/decimal.h"

namespace kevra {

/// The amount in Chinese capital numerals, as every printed document writes it: 7508 is "柒仟伍佰零捌圓整",
/// 10500.5 "壹萬零伍佰圓伍角整". A zero between digits is written, or the amount would read as another.
QString capitalAmount(const Decimal& amount);

} // namespace kevra
