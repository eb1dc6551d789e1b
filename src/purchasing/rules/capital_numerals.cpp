/*
 * Rounds an amount to whole units, then spells it in capital numerals.
 */
#include "purchasing/rules/capital_numerals.h"

#include "base/capital_numerals.h"

namespace kevra {

QString capprice(const Decimal& amount)
{
    return capitalAmount(amount.rounded(0));
}

} // namespace kevra
