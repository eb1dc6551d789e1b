#include "purchasing/rules/capital_numerals.h"

namespace kevra {

namespace {

struct Unit {
    qint64 size;
    const char* name;
};

constexpr Unit Units[] = {{100'000'000, "億"}, {10'000, "萬"}, {1000, "仟"}, {100, "佰"}, {10, "拾"}};
constexpr const char* Numerals[] = {"", "壹", "貳", "參", "肆", "伍", "陸", "柒", "捌", "玖"};

QString numerals(qint64 number)
{
    for (const auto& [size, name] : Units) {
        if (number >= size)
            return numerals(number / size) + name + numerals(number % size);
    }
    return Numerals[number];
}

} // namespace

QString capprice(const Decimal& amount)
{
    return (amount.isNegative() ? "＜負＞" : "") + numerals(amount.abs().rounded(0).toInt64()) + "圓整";
}

} // namespace kevra
