#pragma once

#include "base/decimal.h"

namespace kevra {

/// A cost written so that customers cannot read it. The thirteen characters of the alphabet stand for "0123456789.+-"
/// and are put in one after another, so one that is itself a later digit or sign is replaced again.
QString ntop(const Decimal& cost, const QString& alphabet, int decimals);

} // namespace kevra
