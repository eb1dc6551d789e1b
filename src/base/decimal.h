#pragma once

#include <QHashFunctions>
#include <QString>

#include <compare>
#include <concepts>
#include <iosfwd>
#include <optional>
#include <utility>

namespace kevra {

/// An exact number with twelve decimals, for money and quantities. Overflow and division by zero throw Error.
///
/// Products and quotients drop what lies beyond the twelfth decimal, so rounding them afterwards gives the same
/// answer as rounding the true result. Multiply before you divide.
class Decimal {
public:
    static constexpr int Scale = 12;

    constexpr Decimal() = default;
    template <std::integral T>
    Decimal(T whole) : Decimal(fromUnits(Units(static_cast<qint64>(whole)) * UnitsOfOne))
    {
    }
    Decimal(std::floating_point auto) = delete;

    /// units / 10^decimals
    static Decimal scaled(qint64 units, int decimals);
    /// Reads "-1,234.50"; blanks around it are ignored.
    static std::optional<Decimal> parse(QStringView text);

    /// Halves go away from zero.
    Decimal rounded(int decimals) const;
    Decimal truncated(int decimals = 0) const;
    Decimal abs() const { return isNegative() ? -*this : *this; }

    bool isZero() const { return m_high == 0 && m_low == 0; }
    bool isNegative() const { return m_high < 0; }

    /// The number times 10^Scale, as its high and low halves, for where its order must hold outside it.
    std::pair<qint64, quint64> scaledParts() const { return {m_high, m_low}; }
    /// The number whose `scaledParts` these are.
    static Decimal fromScaledParts(qint64 high, quint64 low)
    {
        Decimal number;
        number.m_high = high;
        number.m_low = low;
        return number;
    }

    /// The whole part.
    qint64 toInt64() const;
    int toInt() const;
    /// For drawing and for file formats that know no other number.
    double toDouble() const;
    /// As short as it can be: "12.5".
    QString toString() const;
    /// Rounded and filled to that many decimals: "12.50".
    QString toString(int decimals) const;
    /// The same with thousands separators: "1,234.50".
    QString toGrouped(int decimals) const;

    Decimal operator-() const { return Decimal() - *this; }
    // Inline, as reports add them up line by line.
    Decimal& operator+=(const Decimal& other) { return *this = checked(units() + other.units()); }
    Decimal& operator-=(const Decimal& other) { return *this = checked(units() - other.units()); }
    Decimal& operator*=(const Decimal& other);
    Decimal& operator/=(const Decimal& other);

    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }
    friend Decimal operator/(Decimal a, const Decimal& b) { return a /= b; }
    friend auto operator<=>(const Decimal&, const Decimal&) = default;
    friend std::ostream& operator<<(std::ostream& stream, const Decimal& number);
    friend size_t qHash(const Decimal& number, size_t seed = 0) noexcept
    {
        return qHashMulti(seed, number.m_high, number.m_low);
    }

private:
    struct Wide;
    /// The number times 10^Scale, as one two's complement integer.
    using Units = __int128;
    static constexpr Units UnitsOfOne = 1'000'000'000'000;
    static_assert(Scale == 12);

    Units units() const { return static_cast<Units>(static_cast<unsigned __int128>(quint64(m_high)) << 64 | m_low); }
    /// Of units that are known to fit: a whole qint64 times 10^Scale stays far below the limit.
    static Decimal fromUnits(Units units)
    {
        Decimal number;
        number.m_high = static_cast<qint64>(units >> 64);
        number.m_low = static_cast<quint64>(units);
        return number;
    }
    /// A number keeps below 2^126, so that sums and differences of two stay inside 128 bits.
    static Decimal checked(Units units)
    {
        if (((units < 0 ? -units : units) >> 126) != 0)
            overflowed();
        return fromUnits(units);
    }
    [[noreturn]] static void overflowed();

    qint64 m_high = 0;
    quint64 m_low = 0;
};

/// 1.05_d is exactly 1.05.
Decimal operator""_d(const char* digits);

} // namespace kevra
