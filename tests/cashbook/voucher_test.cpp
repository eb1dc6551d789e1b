/*
 * Runs settleVoucher on vouchers held in memory, with no database behind them. Each case lists
 * line numbers and items; the test gives the lines amounts, settles them, and writes lines and
 * totals as one text to compare. Number and date are checked on each line that remains.
 */
#include "cashbook/rules/voucher.h"
#include "schema/tables.h"
#include "support/listed.h"

#include <gtest/gtest.h>

namespace kevra {
namespace {

struct Case {
    const char* what;
    std::vector<std::pair<int, QString>> lines; // line number, item
    const char* settled;                        // line number, item, income of each line, then the totals
};

class SettledVoucher : public testing::TestWithParam<Case> {};

TEST_P(SettledVoucher, KeepsEveryLineWithAnItem)
{
    Row voucher(cash::table, {{cash::tradeno, "V00001"}, {cash::datadate, QDate(2024, 3, 5)}});
    Lines lines(cashi::table);
    // Amounts go 100, 200, 300, so a line can be told by its income, and the expense of 1 makes
    // the expense total a count of the lines kept.
    int amount = 0;
    for (const auto& [number, item] : GetParam().lines) {
        lines.append()
            .set(cashi::line_no, number)
            .set(cashi::itemno, item)
            .set(cashi::tpricea, amount += 100)
            .set(cashi::tpriceb, 1);
    }
    // Changes both in place: lines may be dropped or numbered, and the totals are set on the
    // voucher.
    settleVoucher(voucher, lines);
    QStringList settled;
    for (const Row& line : lines) {
        EXPECT_EQ(line[cashi::tradeno], "V00001");
        EXPECT_EQ(line[cashi::datadate], QDate(2024, 3, 5));
        settled << listed({line}, {cashi::line_no, cashi::itemno, cashi::tpricea});
    }
    settled << listed({voucher}, {cash::tpricea, cash::tpriceb});
    EXPECT_EQ(settled.join(" | "), GetParam().settled) << GetParam().what;
}

// In the third case the highest number is 2, so the unnumbered lines become 3 and 4 while the
// order of the lines stays.
INSTANTIATE_TEST_SUITE_P(
    , SettledVoucher,
    testing::Values(Case{"no lines", {}, "0 0"},
                    Case{"a blank item drops the line, amounts and all",
                         {{1, "I01"}, {2, ""}, {3, "E01"}},
                         "1 I01 100 | 3 E01 300 | 400 2"},
                    Case{"a line never numbered follows the highest number",
                         {{0, "I01"}, {2, "E01"}, {0, "E02"}},
                         "3 I01 100 | 2 E01 200 | 4 E02 300 | 600 3"},
                    Case{"numbered nowhere at all", {{0, "I01"}, {0, "E01"}}, "1 I01 100 | 2 E01 200 | 300 2"}));

} // namespace
} // namespace kevra
