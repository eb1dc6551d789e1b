/*
 * Converts a value between its kinds and compares, hashes and prints it. The kinds convert through
 * each other, mostly by way of text, and what cannot be read gives the empty value of the kind
 * asked for.
 */
#include "base/value.h"

#include "base/text.h"

#include <ostream>

namespace kevra {

bool Value::isEmpty() const
{
    if (const auto* text = std::get_if<QString>(&m_data))
        return isBlank(*text);
    return isDate() ? !date().isValid() : number().isZero();
}

QString Value::otherAsText() const
{
    return isDate() ? date().toString(Qt::ISODate) : number().toString();
}

Decimal Value::otherAsNumber() const
{
    // Flags must be settled before `text()` is asked, because the text of a flag is made from its
    // number and the two would call each other without end.
    if (const auto* flag = std::get_if<bool>(&m_data))
        return *flag ? 1 : 0;
    return Decimal::parse(text()).value_or(Decimal());
}

QDate Value::date() const
{
    if (const auto* date = std::get_if<QDate>(&m_data))
        return *date;
    return QDate::fromString(text(), Qt::ISODate);
}

bool operator<(const Value& a, const Value& b)
{
    // The variant compares the kind first, so every text comes before every number, whatever they
    // hold.
    return a.m_data < b.m_data;
}

size_t qHash(const Value& value, size_t seed) noexcept
{
    return std::visit(
        [seed](const auto& data) {
            using Data = std::decay_t<decltype(data)>;
            if constexpr (std::same_as<Data, QDate>)
                return qHash(data.toJulianDay(), seed);
            else
                return qHash(data, seed);
        },
        value.m_data);
}

std::ostream& operator<<(std::ostream& stream, const Value& value)
{
    return stream << value.text().toStdString();
}

} // namespace kevra
