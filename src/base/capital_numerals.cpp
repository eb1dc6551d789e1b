/*
 * Spells an amount in capital numerals from its text with two decimals: the whole units go through
 * wholeUnits, and the last two digits become 角 and 分.
 */
#include "base/capital_numerals.h"

#include "base/error.h"

#include <utility>

namespace kevra {
namespace {

constexpr QStringView Numerals = u"零壹貳參肆伍陸柒捌玖";

/// One 零 stands for a run of zeros that has digits on both sides, across 萬 and 億 too.
QString wholeUnits(const QString& digits)
{
    constexpr QStringView Places = u" 拾佰仟";
    constexpr QStringView Myriads = u" 萬億兆";
    // Four places in each of four myriads make sixteen digits; a seventeenth would index past
    // Myriads.
    if (digits.size() > Places.size() * Myriads.size())
        throw Error("金額太大,無法轉為大寫");
    QString words;
    bool zeroPending = false;
    bool myriadUsed = false;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const qsizetype power = digits.size() - 1 - i;
        const int digit = digits[i].digitValue();
        if (digit != 0) {
            if (zeroPending)
                words += Numerals[0];
            words.append(Numerals[digit]).append(Places[power % 4]);
            myriadUsed = true;
        }
        zeroPending = digit == 0 && !words.isEmpty();
        // Each group of four gets its myriad word only if it had a digit other than zero:
        // 100000000 is 壹億, without 萬.
        if (power % 4 == 0 && std::exchange(myriadUsed, false))
            words += Myriads[power / 4];
    }
    return words.isEmpty() ? QString(Numerals[0]) : words.remove(u' ');
}

} // namespace

QString capitalAmount(const Decimal& amount)
{
    const QString digits = amount.abs().toString(2);
    const int dimes = digits[digits.size() - 2].digitValue();
    const int cents = digits.back().digitValue();
    // The sign is taken after rounding, so -0.001 gives 零圓整 with no negative mark.
    QString words = (amount.rounded(2).isNegative() ? "＜負＞" : "") + wholeUnits(digits.chopped(3)) + "圓";
    // With cents but no dimes the zero is written without 角: 3.05 ends in 圓零伍分.
    if (dimes != 0 || cents != 0)
        words.append(Numerals[dimes]).append(dimes != 0 ? "角" : "");
    return cents != 0 ? words + Numerals[cents] + "分" : words + "整";
}

} // namespace kevra
