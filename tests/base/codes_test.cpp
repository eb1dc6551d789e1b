/*
 * Checks the small code helpers against fixed samples: number check digits, prices written in
 * letters, and separated text.
 */
#include "base/check_digits.h"
#include "base/cost_code.h"
#include "base/separated_text.h"
#include "support/engines.h"

namespace kevra {

using testing::ElementsAre;

TEST(CheckDigits, CompanyNumbers)
{
    // A seventh digit of 7 is weighted to 28, whose digits add to 10 and may count as 1 or 0:
    // 30000076 gives 3 + 1 + 6 and 30000077 gives 3 + 0 + 7, both 10.
    for (const char* good : {"10000009", " 10000009 ", "30000076", "30000077", "1X000009", "04595257"})
        EXPECT_TRUE(chkid(IdKind::Company, good)) << good;
    for (const char* bad : {"10000008", "30000075", "0000000", "100000090", ""})
        EXPECT_FALSE(chkid(IdKind::Company, bad)) << bad;
}

TEST(CheckDigits, PersonalNumbers)
{
    for (const char* good : {"A123456789", "a123456789", "I100000003", "O100000004", "W100000001", "Z100000002"})
        EXPECT_TRUE(chkid(IdKind::Personal, good)) << good;
    for (const char* bad : {"A123456788", "1123456789", "甲123456789", "A", ""})
        EXPECT_FALSE(chkid(IdKind::Personal, bad)) << bad;
}

TEST(CostCode, RoundsThenReplacesInTurn)
{
    EXPECT_EQ(ntop(-190.25_d, "ABCDEFGHIJ*PM", 1), "MBJA*D");
    // The digit 0 becomes 1, that 1 becomes 2, and that 2 becomes C.
    EXPECT_EQ(ntop(0, "12CDEFGHIJ*PM", 0), "C");
    EXPECT_EQ(ntop(12.5_d, "", 2), "     ");
}

TEST(SeparatedText, FieldsAndPieces)
{
    EXPECT_EQ(getMarkStr("A,B,C", u',', 3), "C");
    EXPECT_EQ(getMarkStr("A,B,C", u',', 4), "");
    EXPECT_EQ(getMarkStr("A,B,", u',', 3), "");
    // The separator is trimmed, and missing pieces are filled with empty ones.
    EXPECT_THAT(M_Carray("ab;;cd", " ; ", 4), ElementsAre("ab", "", "cd", ""));
    EXPECT_THAT(M_Carray("a b c", "", 2), ElementsAre("a", "b"));
}

} // namespace kevra
