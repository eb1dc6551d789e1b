#include "base/decimal.h"

#include "base/error.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <array>
#include <bit>
#include <ostream>

namespace kevra {

namespace {

// The compiler's own 128 bits are many times quicker than a library's; only a product that outgrows them needs more.
using Integer = __int128;
using Product = boost::multiprecision::int256_t;

Integer magnitudeOf(Integer number)
{
    return number < 0 ? -number : number;
}

/// The position of the highest bit set, of a number above 0.
int msb(Integer number)
{
    const auto high = static_cast<quint64>(static_cast<unsigned __int128>(number) >> 64);
    return high != 0 ? 127 - std::countl_zero(high) : 63 - std::countl_zero(static_cast<quint64>(number));
}

constexpr auto PowersOfTen = [] {
    std::array<quint64, Decimal::Scale + 1> powers{1};
    for (size_t exponent = 1; exponent < powers.size(); ++exponent)
        powers[exponent] = powers[exponent - 1] * 10;
    return powers;
}();

constexpr int MostWholeDigits = 25;

int exponentOf(int decimals)
{
    return Decimal::Scale - std::clamp(decimals, 0, Decimal::Scale);
}

quint64 stepOf(int decimals)
{
    return PowersOfTen[exponentOf(decimals)];
}

/// 5^n, its inverse modulo 2^64 and the largest quotient by it, for each n up to Scale.
struct OddPart {
    quint64 inverse;
    quint64 largestQuotient;
};
constexpr auto OddParts = [] {
    std::array<OddPart, Decimal::Scale + 1> parts{};
    quint64 power = 1;
    for (OddPart& part : parts) {
        // Each step of Newton's doubles the bits that are right, from the three of an odd number's own inverse.
        quint64 inverse = power;
        for (int step = 0; step < 5; ++step)
            inverse *= 2 - power * inverse;
        part = {inverse, ~quint64(0) / power};
        power *= 5;
    }
    return parts;
}();

/// units ÷ 10^exponent where that is exact and units fit in 64 bits, found without dividing: 10^n is 2^n × 5^n, and
/// an odd number divides another exactly when their product with its inverse is at most the largest quotient.
std::optional<qint64> exactQuotient(Integer units, int exponent)
{
    const Integer magnitude = magnitudeOf(units);
    if ((magnitude >> 63) != 0)
        return {};
    const auto bits = static_cast<quint64>(magnitude);
    if ((bits & ((quint64(1) << exponent) - 1)) != 0)
        return {};
    const OddPart& odd = OddParts[size_t(exponent)];
    const quint64 quotient = (bits >> exponent) * odd.inverse;
    if (quotient > odd.largestQuotient)
        return {};
    return units < 0 ? -qint64(quotient) : qint64(quotient);
}

} // namespace

void Decimal::overflowed()
{
    throw Refusal("數值過大,無法計算");
}

struct Decimal::Wide {
    static Decimal from(const Product& units)
    {
        if ((boost::multiprecision::abs(units) >> 126) != 0)
            overflowed();
        return checked(static_cast<Integer>(units));
    }

    /// a × whole.
    static Decimal multiplied(Integer a, qint64 whole)
    {
        if (a == 0 || whole == 0)
            return {};
        if (msb(magnitudeOf(a)) + msb(magnitudeOf(whole)) < 126)
            return checked(a * whole);
        return from(Product(a) * whole);
    }

    /// a × b ÷ divisor. Everyday amounts are spared the much slower 256 bits.
    static Decimal scale(Integer a, Integer b, Integer divisor)
    {
        if (a == 0 || b == 0)
            return {};
        if (msb(magnitudeOf(a)) + msb(magnitudeOf(b)) < 126)
            return checked(a * b / divisor);
        return from(Product(a) * Product(b) / Product(divisor));
    }
};

Decimal Decimal::scaled(qint64 units, int decimals)
{
    return units == 0 ? Decimal() : checked(Integer(units) * stepOf(decimals));
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);

    Integer units = 0;
    int wholeDigits = 0;
    int decimals = 0;
    bool afterPoint = false;
    // Digits since the last comma, none before the first: a comma only groups thousands, so "1,5" is no 15.
    std::optional<int> grouped;
    const auto groupIsWhole = [&] { return !grouped || *grouped == 3; };
    for (const QChar character : text) {
        if (character == u'.' && !afterPoint) {
            if (!groupIsWhole())
                return {};
            afterPoint = true;
        } else if (character >= u'0' && character <= u'9') {
            if (afterPoint && decimals == Scale)
                continue;
            if (afterPoint)
                ++decimals;
            else if (++wholeDigits > MostWholeDigits)
                return {};
            else if (grouped)
                ++*grouped;
            units = units * 10 + (character.unicode() - u'0');
        } else if (character != u',' || afterPoint || (grouped ? *grouped != 3 : wholeDigits < 1 || wholeDigits > 3)) {
            return {};
        } else {
            grouped = 0;
        }
    }
    if (wholeDigits + decimals == 0 || !groupIsWhole())
        return {};
    units *= stepOf(decimals);
    return checked(negative ? Integer(-units) : units);
}

Decimal Decimal::rounded(int decimals) const
{
    // Most figures have no more decimals than they are rounded to.
    if (isZero() || decimals >= Scale || exactQuotient(units(), exponentOf(decimals)))
        return *this;
    const Integer step = stepOf(decimals);
    const Integer half = isNegative() ? Integer(-step / 2) : Integer(step / 2);
    return checked((units() + half) / step * step);
}

Decimal Decimal::truncated(int decimals) const
{
    const Integer step = stepOf(decimals);
    return checked(units() / step * step);
}

qint64 Decimal::toInt64() const
{
    const Integer whole = units() / UnitsOfOne;
    if (magnitudeOf(whole) > std::numeric_limits<qint64>::max())
        overflowed();
    return static_cast<qint64>(whole);
}

int Decimal::toInt() const
{
    const qint64 whole = toInt64();
    if (!std::in_range<int>(whole))
        overflowed();
    return static_cast<int>(whole);
}

double Decimal::toDouble() const
{
    return toString().toDouble();
}

QString Decimal::toString() const
{
    QString text = toString(Scale);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString Decimal::toString(int decimals) const
{
    decimals = std::clamp(decimals, 0, Scale);
    const Decimal number = rounded(decimals);
    const Integer units = number.abs().units() / stepOf(decimals);
    QString text = (units >> 64) == 0 ? QString::number(static_cast<quint64>(units))
                                      : QString::fromStdString(Product(units).str());
    if (decimals > 0) {
        text = text.rightJustified(decimals + 1, u'0');
        text.insert(text.size() - decimals, u'.');
    }
    return number.isNegative() ? u'-' + text : text;
}

QString Decimal::toGrouped(int decimals) const
{
    QString text = toString(decimals);
    const qsizetype firstDigit = text.startsWith(u'-') ? 1 : 0;
    const qsizetype point = text.contains(u'.') ? text.indexOf(u'.') : text.size();
    for (qsizetype at = point - 3; at > firstDigit; at -= 3)
        text.insert(at, u',');
    return text;
}

Decimal& Decimal::operator*=(const Decimal& other)
{
    // A whole factor, such as a quantity or a rate of 1, needs no division back to the scale.
    const Integer a = units();
    const Integer b = other.units();
    if (const std::optional<qint64> whole = exactQuotient(b, Scale))
        return *this = Wide::multiplied(a, *whole);
    if (const std::optional<qint64> whole = exactQuotient(a, Scale))
        return *this = Wide::multiplied(b, *whole);
    return *this = Wide::scale(a, b, UnitsOfOne);
}

Decimal& Decimal::operator/=(const Decimal& other)
{
    if (other.isZero())
        throw Error("除數為零,無法計算");
    return *this = Wide::scale(units(), UnitsOfOne, other.units());
}

std::ostream& operator<<(std::ostream& stream, const Decimal& number)
{
    return stream << number.toString().toStdString();
}

Decimal operator""_d(const char* digits)
{
    // Literals stand in loops over half a million lines, and each has an address of its own.
    thread_local std::unordered_map<const char*, Decimal> known;
    const auto [place, isNew] = known.try_emplace(digits);
    if (isNew)
        place->second = Decimal::parse(QString::fromLatin1(digits).remove(u'\'')).value();
    return place->second;
}

} // namespace kevra
