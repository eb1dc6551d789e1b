/*
 * Rounds the cost to its decimals, then swaps characters in place; a short alphabet is filled up
 * with blanks.
 */
#include "base/cost_code.h"

namespace kevra {

QString ntop(const Decimal& cost, const QString& alphabet, int decimals)
{
    constexpr QStringView plain = u"0123456789.+-";
    const QString code = alphabet.leftJustified(plain.size());
    QString text = cost.toString(decimals);
    for (qsizetype at = 0; at < plain.size(); ++at)
        text.replace(plain[at], code[at]);
    return text;
}

} // namespace kevra
