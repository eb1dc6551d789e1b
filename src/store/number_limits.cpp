/*
 * Derives the negative end of a column's range from its type, width and decimals.
 */
#include "store/number_limits.h"

namespace kevra {

std::optional<Decimal> smallest(const Column& column)
{
    if (column.type == Type::Integer)
        return -Decimal(std::numeric_limits<qint32>::max());
    if (column.type != Type::Number || column.width == 0)
        return std::nullopt;
    const int decimals = column.decimals;
    const int characters = std::min(column.width, 16 + (decimals > 0));
    // Sign, point and decimals come off the width: 8 characters with 2 decimals leave 4 whole
    // digits, giving -9999.99.
    const int wholeDigits = std::max(characters - 1 - (decimals > 0 ? decimals + 1 : 0), 0);
    const QString nines = QString(std::max(wholeDigits, 1), u'9') + (decimals > 0 ? "." + QString(decimals, u'9') : "");
    return wholeDigits > 0 ? Decimal::parse("-" + nines) : Decimal::parse("-0." + QString(decimals, u'9'));
}

} // namespace kevra
