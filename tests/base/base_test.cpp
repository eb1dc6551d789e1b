/*
 * Pins down the value types the rest builds on: decimals, code page text, dates, and keys packed
 * into UTF-16 units. Decimals are checked against written results and against 256-bit integers
 * doing the same sums. Packed values must sort as the values themselves do and unpack unchanged,
 * and the index relies on both their equality and their order. No database is needed; the tests
 * stand alone and share no state.
 */
#include "base/dates.h"
#include "base/decimal.h"
#include "base/error.h"
#include "base/packed_index.h"
#include "base/packed_values.h"
#include "base/text.h"
#include "support/engines.h"

#include <boost/multiprecision/cpp_int.hpp>

namespace kevra {

TEST(Decimal, ComputesExactlyAndRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
    EXPECT_EQ(999999999.999_d * -999999999.9999_d, -999999999998900000.0000001_d);
    // As a binary double 1.005 lies just below the half and would round to 1.00.
    EXPECT_EQ((1.005_d).rounded(2), 1.01_d);
    // Rounding halves to even would give -2 here.
    EXPECT_EQ((-2.5_d).rounded(0), -3);
    EXPECT_EQ((Decimal(2) / 3).rounded(4), 0.6667_d);
    EXPECT_EQ((Decimal(105) / 1.05_d), 100);
    EXPECT_LT(-1.5_d, -1.25_d);
    EXPECT_THROW(Decimal(1) / 0, Error);
    EXPECT_THROW(99999999999999999999_d * 99999999999999999999_d, Error);

    // Near the widest number, where products need more than 128 bits on the way.
    const Decimal widest = *Decimal::parse(u"-9999999999999999999999999.999999999999");
    // With 12 decimals kept, this is 10^37 - 1 units, 37 nines, below the limit of 2^126 or about
    // 8.5 × 10^37.
    EXPECT_EQ(widest.toString(), "-9999999999999999999999999.999999999999");
    EXPECT_EQ(widest * 1 / 1, widest);
    EXPECT_EQ((widest / 10000000000000).toString(6), "-1000000000000.000000");
    EXPECT_EQ(widest - widest, 0);
    // About 10^38 units would still fit a signed 128-bit integer, so the limit itself has to be
    // tested, not just the wrap.
    EXPECT_THROW(widest * 10, Error);
    EXPECT_THROW(widest.toInt64(), Error);
    EXPECT_EQ(Decimal(std::numeric_limits<qint64>::max()).toInt64(), std::numeric_limits<qint64>::max());
    // The lowest 64-bit integer has no positive counterpart in 64 bits, so negating it there
    // before printing would overflow.
    EXPECT_EQ(Decimal(std::numeric_limits<qint64>::min()).toString(), "-9223372036854775808");
    // Sums too: ten of the widest outgrow what a number holds, either way.
    const auto addedTenTimes = [](Decimal number) {
        Decimal sum;
        for (int time = 0; time < 10; ++time)
            sum += number;
        return sum;
    };
    // Eight of them make about 8 × 10^37 units and fit; the ninth passes 2^126.
    EXPECT_THROW(addedTenTimes(widest), Error);
    EXPECT_THROW(addedTenTimes(-widest), Error);
    EXPECT_EQ(addedTenTimes(widest / 10), widest / 10 * 10);
}

TEST(Decimal, AProductBeyondTheWidestIsRefusedNeverWrappedRound)
{
    constexpr const char* Refused = "數值過大,無法計算";
    // A whole factor of units that fit 64 bits takes the quick road. Units of 2^105 ± 1 times 2^23 pass 2^128 by a
    // little, or fall short of it by as little: wrapped round, either would come out as ±0.000008388608. 2^126 units
    // is the first number too wide.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"40564819207303340847.894502572033", "8388608", Refused},
        {"40564819207303340847.894502572031", "8388608", Refused},
        {"8388608", "-40564819207303340847.894502572033", Refused},
        {"10141204801825835211.973625643008", "8388608", Refused},
        {"10141204801825835211.973625643007", "-8388608", "-85070591730234615865843651.857933664256"},
        // A product that fits, of factors whose units outgrow 128 bits on the way.
        {"1267650600228229401.496703205376", "0.000268435456", "340282366920938.463463374607"},
    };
    for (const auto& [a, b, product] : cases) {
        // Holds either the product or the refusal's message, so one comparison covers both
        // outcomes and a wrongly accepted product shows its value.
        QString found;
        try {
            found = (*Decimal::parse(QString(a)) * *Decimal::parse(QString(b))).toString();
        } catch (const Refusal& refusal) {
            found = refusal.message();
        }
        EXPECT_EQ(found, QString(product)) << a << " × " << b;
    }
}

TEST(Decimal, ProductsAndRoundingsAgreeWithTheWideIntegersTheyStandFor)
{
    using Wide = boost::multiprecision::int256_t;
    // The high part carries the sign and the low part is added to it: with an unsigned low part,
    // -1 unit is high -1 and low 2^64 - 1.
    const auto unitsOf = [](const Decimal& number) {
        const auto [high, low] = number.scaledParts();
        return Wide(high) * (Wide(1) << 64) + Wide(low);
    };
    // One whole is 10^12 units. A product of two unit counts carries that factor twice, so it is
    // divided out once.
    const Wide one("1000000000000");
    // Whole and not, either sign, near where units leave 64 bits, and a whole number beyond them.
    std::vector<Decimal> numbers;
    // 9223372 is 9223372000000000000 units and still fits a signed 64-bit integer, 9223373 does
    // not, and 9223372.036854775807 is the largest that does.
    for (const char* text : {"0",
                             "1",
                             "2",
                             "5",
                             "7",
                             "120",
                             "1000000",
                             "9223372",
                             "9223373",
                             "0.5",
                             "0.25",
                             "1.05",
                             "3.14159",
                             "0.000000000001",
                             "0.000000000005",
                             "0.000000004096",
                             "9223372.036854775807",
                             "1234567890",
                             "4294967296",
                             "0.999999999999",
                             "18.446744073709"}) {
        numbers.push_back(*Decimal::parse(QString(text)));
        numbers.push_back(-numbers.back());
    }
    for (const Decimal& a : numbers) {
        for (const Decimal& b : numbers) {
            // C++ divides toward zero, as the scale does.
            EXPECT_EQ(unitsOf(a * b), unitsOf(a) * unitsOf(b) / one) << a << " × " << b;
        }
        // Stops short of the full scale, where the step would be one unit and nothing is left to
        // round.
        for (int decimals = 0; decimals < Decimal::Scale; ++decimals) {
            const Wide step = boost::multiprecision::pow(Wide(10), Decimal::Scale - decimals);
            const Wide units = unitsOf(a);
            // The half takes the number's sign because the division below cuts toward zero. For
            // 1.05 to one decimal the step is 10^11 units: (1050000000000 + 50000000000) / 10^11
            // is 11, so 1.1; -1.05 gives -1.1 the same way.
            const Wide half = units < 0 ? Wide(-step / 2) : Wide(step / 2);
            EXPECT_EQ(unitsOf(a.rounded(decimals)), (units + half) / step * step) << a << " to " << decimals;
        }
    }
}

TEST(Decimal, ReadsAndWritesText)
{
    EXPECT_EQ(Decimal::parse(u" -1,234.50 "), -1234.5_d);
    for (const auto& [grouped, value] :
         {std::pair{"1,000", 1000_d}, {"12,345.5", 12345.5_d}, {"1,234,567", 1234567_d}, {"999,000.25", 999000.25_d}})
        EXPECT_EQ(Decimal::parse(QString(grouped)), value) << grouped;
    // Commas are accepted only as true thousands groups: one to three digits first, then exactly
    // three each time, and none after the point. The long row of nines is well formed but too
    // wide.
    for (const char* bad : {"", "-", ".", "1.2.3", "1e5", "12x", "99999999999999999999999999999", "1,5", "12,5", "1,",
                            ",5", "1,0000", "1234,567", "1,000,00", "1,00.5", "1.2,5", "1,,000"})
        EXPECT_FALSE(Decimal::parse(QString(bad))) << bad;
    EXPECT_EQ(Decimal(100).toString(), "100");
    // A negative number that rounds to zero loses its sign.
    EXPECT_EQ((-0.4_d).toString(0), "0");
    EXPECT_EQ((-0.05_d).toString(3), "-0.050");
    EXPECT_EQ((-123456.785_d).toGrouped(2), "-123,456.79");
}

TEST(Text, CountsAndCutsAsCodePage950Does)
{
    EXPECT_EQ(textWidth(u"A許😀"), 5);
    // A is one column and 許 two; 功 would make five, so the cut stops at three rather than split
    // it.
    EXPECT_EQ(cutToWidth("A許功蓋", 4), "A許");
    EXPECT_EQ(cutToWidth("😀😀", 3), "😀");
    EXPECT_EQ(padToWidth("A許功", 4), "A許 ");
    // 許 ends in the byte 5C, which is also the ASCII backslash. The expected literal is in two
    // pieces because an A straight after \x5c would be read as another hex digit.
    EXPECT_EQ(toCp950(u"許A😀简"), "\xb3\x5c"
                                  "A??");
    EXPECT_EQ(fromCp950("\xb3\x5c"), "許");
    EXPECT_LT(sortKey(u"王"), sortKey(u"李")); // by strokes; Unicode has them the other way round
    EXPECT_LT(sortKey(u"龜"), sortKey(u"😀"));
}

TEST(Dates, AreReadInEachFormat)
{
    const QDate date(2024, 3, 1);
    for (const auto format :
         {DateFormat::Dotted, DateFormat::MonthDayYear, DateFormat::YearMonthDay, DateFormat::DayMonthYear}) {
        const QString text = formatDate(date, format);
        EXPECT_EQ(parseDate(text, format), date);
        EXPECT_EQ(parseDate(QString(text).remove('/').remove('.'), format), date);
        // Blank text is a valid reading that yields the null date, while the malformed dates below
        // yield no reading at all.
        EXPECT_EQ(parseDate(" ", format), QDate());
    }
    EXPECT_EQ(parseDate("2024/3/1", DateFormat::Dotted), date);
    EXPECT_FALSE(parseDate("2023.02.29", DateFormat::Dotted));
    EXPECT_FALSE(parseDate("2024.03", DateFormat::Dotted));
    // A null date sorts before real ones.
    EXPECT_LT(QDate(), date);
}

TEST(PackedValues, CompareAsTheirValuesDo)
{
    // Copies the units out, because the packing they belong to ends with the call.
    const auto packed = [](const std::vector<Value>& values) {
        PackedValues packing;
        packing.pack(values.data(), int(values.size()));
        return std::vector(packing.units().begin(), packing.units().end());
    };
    // Each in order, as Value orders them; the pairs of texts would run together alike if they were only joined.
    const std::vector<std::vector<Value>> ordered{
        {"", "B"},
        {"A", "BC"},
        {QStringView(u"A\0", 2).toString(), "B"},
        {QStringView(u"A\0B", 3).toString(), ""},
        {"AB", "C"},
        {"B", ""},
        {"\u9ad8", ""},
        {Decimal::scaled(-15, 1), ""},
        {Decimal(-1), ""},
        {Decimal(), ""},
        {Decimal::scaled(1, 12), ""},
        {Decimal(1LL << 40), ""},
        {QDate(), ""},
        {QDate(1900, 1, 1), ""},
        {QDate(2026, 12, 29), ""},
        {false, ""},
        {true, ""},
    };
    for (size_t a = 0; a < ordered.size(); ++a) {
        // Compares each row with each other and with itself, so a wrong order shows from both
        // sides.
        for (size_t b = 0; b < ordered.size(); ++b) {
            EXPECT_EQ(packed(ordered[a]) < packed(ordered[b]), a < b) << a << " " << b;
            EXPECT_EQ(packed(ordered[a]) == packed(ordered[b]), a == b) << a << " " << b;
            EXPECT_EQ(ordered[a] < ordered[b], a < b) << a << " " << b;
        }
    }
    // A null string packs as an empty one.
    EXPECT_EQ(packed({QString(), Decimal()}), packed({"", Decimal()}));

    // And they come back as they went in.
    for (const std::vector<Value>& values : ordered) {
        const std::vector<char16_t> units = packed(values);
        // Sized beforehand, since unpack gets only a pointer to write through.
        std::vector<Value> unpacked(values.size());
        PackedValues::unpack(units, unpacked.data());
        EXPECT_EQ(unpacked, values);
    }
    // Harder cases for the way back: zero characters at the start and in a run at the end, and
    // -2^82, whose units go far beyond 64 bits.
    const std::vector<Value> more{QStringView(u"\0A\0\0", 4).toString(), Decimal::scaled(-123456789, 7),
                                  Decimal(-(1LL << 62)) * Decimal(1LL << 20), QDate(2026, 12, 31), QDate(1, 1, 1)};
    const std::vector<char16_t> units = packed(more);
    std::vector<Value> unpacked(more.size());
    PackedValues::unpack(units, unpacked.data());
    EXPECT_EQ(unpacked, more);
}

TEST(PackedIndex, NumbersEachKeyOnceAndFindsItAgainInAnyOrder)
{
    const auto packed = [](const std::vector<Value>& values) {
        PackedValues packing;
        packing.pack(values.data(), int(values.size()));
        return std::vector(packing.units().begin(), packing.units().end());
    };
    PackedIndex index;
    EXPECT_EQ(index.find(packed({"A", "BC"})), PackedIndex::None);
    // Enough keys for the slots to grow several times; every third one met twice, the first of them far apart.
    constexpr int Keys = 5'000;
    // Codes run from C5000 down to C1, so C0 is never inserted and can serve below as the missing
    // key.
    const auto key = [&](int number) { return packed({QString("C%1").arg(Keys - number), Decimal(number % 7)}); };
    for (int number = 0; number < Keys; ++number) {
        EXPECT_EQ(index.insert(key(number)), number);
        // The second key is the highest multiple of three up to half of number: for 9 it is 4 - 1
        // = 3. It is already in the index, so insert must return its old number and leave the size
        // alone.
        if (number % 3 == 0)
            EXPECT_EQ(index.insert(key(number / 2 - number / 2 % 3)), number / 2 - number / 2 % 3);
    }
    EXPECT_EQ(index.size(), Keys);
    for (int number = Keys - 1; number >= 0; --number) {
        // Numbers follow the order of first insertion, from 0. Asserting stops at the first
        // failure instead of reporting thousands.
        ASSERT_EQ(index.find(key(number)), number);
        ASSERT_TRUE(std::ranges::equal(index.key(number), key(number)));
    }
    EXPECT_EQ(index.find(packed({"C0", Decimal(0)})), PackedIndex::None);

    // Texts that would run together alike if they were only joined stay apart, and come in the order of their units.
    PackedIndex pairs;
    // All three pairs join to ABC.
    pairs.insert(packed({"AB", "C"}));
    pairs.insert(packed({"A", "BC"}));
    pairs.insert(packed({"", "ABC"}));
    EXPECT_EQ(pairs.size(), 3);
    EXPECT_EQ(pairs.find(packed({"A", "BC"})), 1);
    // By first text the order is empty, A, AB, which are the insertion numbers 2, 1 and 0.
    EXPECT_EQ(pairs.ordered(), (std::vector<qsizetype>{2, 1, 0}));

    // Two codes of one hash are two keys, however they come.
    for (const auto& [first, second] : {std::pair("G16964", "G104065"), {"G104065", "G16964"}}) {
        PackedIndex codes;
        EXPECT_EQ(codes.insert(packed({first})), 0);
        // Must miss although the hash is already present, so the lookup has to compare the whole
        // key.
        EXPECT_EQ(codes.find(packed({second})), PackedIndex::None) << second;
        EXPECT_EQ(codes.insert(packed({second})), 1) << second;
        EXPECT_EQ(codes.find(packed({first})), 0) << first;
        EXPECT_EQ(codes.find(packed({second})), 1) << second;
    }
}

} // namespace kevra
