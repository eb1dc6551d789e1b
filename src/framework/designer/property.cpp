#include "framework/designer/property.h"

namespace kevra {

Entry lengthField(const QString& caption, std::string_view name)
{
    // A layout holds up to 5000 mm and a band grows to what stands in it, but a figure typed stays within 999.99.
    return getkey(caption, numberField(name, 6, 2)).decimals(2).width(7).refuseOnlyTyped();
}

Value lengthValue(double length)
{
    return Decimal::parse(QString::number(length, 'f', 2)).value_or(0);
}

double lengthOf(const Value& value, double least)
{
    return std::max(least, value.number().toDouble());
}

} // namespace kevra
