/*
 * Checks two text rules against tables of worked cases: the accounting month that a date falls in,
 * and an amount written out in Chinese capital numerals. Both functions are called directly, with
 * no database or window behind them.
 */
#include "purchasing/rules/accounts_month.h"
#include "purchasing/rules/capital_numerals.h"
#include "support/engines.h"

namespace kevra {
namespace {

TEST(AccountsMonth, TurnsOverAfterTheClosingDay)
{
    Settings settings;
    settings.set(pos::dateForm, "2");
    // Closing day 25 keeps the 25th in May, while 15 moves 20 May on to June, and 21 December
    // under 20 carries into the next year. Closing day 0 leaves the date in its own month.
    const std::tuple<int, QDate, QString> cases[] = {
        {25, {2024, 5, 25}, "202405"}, {15, {2024, 5, 20}, "202406"}, {0, {2024, 2, 29}, "202402"},
        {31, {2024, 4, 30}, "202404"}, {31, {2024, 2, 29}, "202403"}, {20, {2024, 12, 21}, "202501"},
        {30, {2024, 1, 31}, "202402"}, {28, {2024, 2, 29}, "202403"}, {29, {2024, 2, 29}, "202403"},
        {28, {2024, 2, 28}, "202402"},
    };
    for (const auto& [closingDay, date, month] : cases)
        EXPECT_EQ(getdebtm(settings, closingDay, date), month);

    // The year is now counted from 1911 and padded to four digits: 31 December 2024 closes into
    // January 2025, hence 0114 and 01.
    settings.set(pos::accountYears, "1");
    EXPECT_EQ(getdebtm(settings, 25, {2024, 12, 31}), "011401");
    settings.set(pos::accountYears, "0");
    settings.set(pos::dateForm, "0");
    EXPECT_EQ(getdebtm(settings, 25, {2024, 5, 20}), "011305");
}

TEST(CapitalNumerals, WritesWholeUnitsWithAZeroBetweenDigits)
{
    // Halves round away from zero, so 2468.5 reads as 2469, and a run of zeros inside the number
    // gives a single 零.
    const std::pair<Decimal, QString> cases[] = {
        {0, "零圓整"},
        {0.4_d, "零圓整"},
        {0.5_d, "壹圓整"},
        {7, "柒圓整"},
        {10, "壹拾圓整"},
        // Without its 零 the amount would read as another: 7508 is not 7580.
        {105, "壹佰零伍圓整"},
        {1001, "壹仟零壹圓整"},
        {7508, "柒仟伍佰零捌圓整"},
        {7580, "柒仟伍佰捌拾圓整"},
        {2468.5_d, "貳仟肆佰陸拾玖圓整"},
        {35678, "參萬伍仟陸佰柒拾捌圓整"},
        {100'000, "壹拾萬圓整"},
        {100'005, "壹拾萬零伍圓整"},
        {10'000'001, "壹仟萬零壹圓整"},
        {-350, "＜負＞參佰伍拾圓整"},
        {12'000'000, "壹仟貳佰萬圓整"},
        {100'000'000, "壹億圓整"},
        {987'654'321, "玖億捌仟柒佰陸拾伍萬肆仟參佰貳拾壹圓整"},
        {1'000'000'005, "壹拾億零伍圓整"},
        {1'987'654'321, "壹拾玖億捌仟柒佰陸拾伍萬肆仟參佰貳拾壹圓整"},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(capprice(amount), text) << amount.toString().toStdString();
}

} // namespace
} // namespace kevra
