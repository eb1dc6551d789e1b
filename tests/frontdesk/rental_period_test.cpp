/*
 * Checks how the start, end and day count of a rental are worked out from one another, and which
 * dates an item was last rented for. The count and the filling of a missing value are tested as
 * plain functions on dates. The lookup runs against contracts and lines stored in a database. The
 * window tests then type the same three values into rsetdate and read back what the other boxes
 * show.
 */
#include "driver/station.h"
#include "frontdesk/rules/rental_period.h"
#include "schema/tables.h"
#include "support/engines.h"

namespace kevra {

TEST(RentalDays, CountBothEndsAcrossMonthEndsLeapDaysAndYearEnds)
{
    // The count is the distance between the dates plus one, so a single day is 1 and 30 April to
    // 31 May is 31 + 1. Reversed dates are not cut off at zero: one day back gives 0 and two give
    // -1. A missing date gives 0 as well, so 0 alone does not tell the two apart.
    const struct {
        QDate start, end;
        int days;
    } cases[] = {
        {{2024, 3, 4}, {2024, 3, 4}, 1},
        {{2024, 1, 31}, {2024, 2, 1}, 2},
        {{2024, 2, 28}, {2024, 3, 1}, 3}, // the leap day counts
        {{2023, 2, 28}, {2023, 3, 1}, 2},
        {{2024, 4, 30}, {2024, 5, 31}, 32},
        {{2024, 12, 30}, {2025, 1, 2}, 4},
        {{2024, 1, 1}, {2024, 12, 31}, 366},
        {{2024, 3, 5}, {2024, 3, 4}, 0},
        {{2024, 3, 5}, {2024, 3, 3}, -1},
        {{}, {2024, 3, 3}, 0},
        {{2024, 3, 5}, {}, 0},
        {{}, {}, 0},
    };
    for (const auto& [start, end, days] : cases)
        EXPECT_EQ(getrentqty(start, end), days) << testing::PrintToString(start) << " " << testing::PrintToString(end);
}

TEST(RentalPeriodBoxes, ComputeTheMissingOneInTheOrderOfWhatWasDone)
{
    using enum PeriodOrder;
    // From 27 February to 2 March of a leap year is five days: 27, 28, 29, 1 and 2.
    const QDate start(2024, 2, 27);
    const QDate end(2024, 3, 2);
    // When all three values are given, the order decides which one gives way. With the dates
    // first, the count of 10 becomes 5. With the end and count first, the start moves to nine days
    // before 2 March, 22 February. When one of the dates is missing, it is worked out from the
    // other date and the count, and a value standing alone is left as it is.
    const struct {
        RentalPeriod given;
        PeriodOrder order;
        RentalPeriod expected;
    } cases[] = {
        {{start, end, 10}, DatesFirst, {start, end, 5}},                // a typed count gives way to the dates
        {{start, end, 10}, EndAndCountFirst, {{2024, 2, 22}, end, 10}}, // the keypad moves the start
        {{start, {}, 5}, EndAndCountFirst, {start, {2024, 3, 2}, 5}},
        {{{}, end, 1}, EndAndCountFirst, {end, end, 1}}, // a cancelled keypad answers 1
        {{start, {}, 0}, DatesFirst, {start, {}, 0}},
        {{{}, {}, 4}, DatesFirst, {{}, {}, 4}},
        {{start, {2024, 12, 31}, 7}, EndAndCountFirst, {{2024, 12, 25}, {2024, 12, 31}, 7}},
        {{{}, {2025, 1, 3}, 5}, DatesFirst, {{2024, 12, 30}, {2025, 1, 3}, 5}},
        {{start, {2024, 2, 26}, 0}, DatesFirst, {start, {2024, 2, 26}, 0}},
    };
    for (const auto& [given, order, expected] : cases) {
        const RentalPeriod found = reconciled(given, order);
        EXPECT_EQ(found, expected) << testing::PrintToString(given.start) << " " << testing::PrintToString(given.end)
                                   << " " << given.days << " gave " << testing::PrintToString(found.start) << " "
                                   << testing::PrintToString(found.end) << " " << found.days;
    }
}

// Stores contracts and their lines separately, tied by the contract number alone, so a test can
// leave a line without its contract.
class LatestRental : public EngineTest {
protected:
    void contract(const QString& number, QDate start, QDate end)
    {
        database.save(Row(rent::table, {{rent::tradeno, number}, {rent::brdate, start}, {rent::erdate, end}}));
    }
    // A second line of the same contract needs another pkno.
    void line(const QString& contract, const QString& item, QDate end, int pkno = 1)
    {
        database.save(Row(rentitem::table, {{rentitem::tradeno, contract},
                                            {rentitem::pkno, pkno},
                                            {rentitem::goodno, item},
                                            {rentitem::erdate, end}}));
    }

    Context context{scratch.folder()};
    // Initialised from context, which must therefore be declared before it.
    Database& database = openData(context);
};
ON_BOTH_ENGINES(LatestRental);

TEST_P(LatestRental, GivesTheDatesOfTheContractOfTheLineThatEndsLast)
{
    // The line on R2 ends on 10 February, later than the one on R1, so R2 is chosen. The answer is
    // then R2's own period, 1 to 20 February, and not the date on the line. The line without an
    // end date does not upset the choice.
    contract("R1", {2024, 1, 1}, {2024, 1, 9});
    contract("R2", {2024, 2, 1}, {2024, 2, 20});
    line("R1", "A", {2024, 1, 31});
    line("R2", "A", {2024, 2, 10});
    line("R2", "A", {}, 2);
    line("R9", "B", {2024, 5, 1}); // its contract is gone

    EXPECT_EQ(getrentdate(database, "A", RentalDate::Start), QDate(2024, 2, 1));
    EXPECT_EQ(getrentdate(database, "A", RentalDate::End), QDate(2024, 2, 20));
    // B has a line whose contract is not stored and NEVER has no line, and both give an invalid
    // date.
    for (const QString& item : {"B", "NEVER"})
        for (const RentalDate kind : {RentalDate::Start, RentalDate::End})
            EXPECT_FALSE(getrentdate(database, item, kind).isValid()) << qPrintable(item);
}

class RentalPeriodWindow : public StationTest {};
ON_BOTH_ENGINES(RentalPeriodWindow);

TEST_P(RentalPeriodWindow, CountsTheDaysWhenABoxIsLeftAndKeepsTheDatesOverATypedCount)
{
    Window period = station.ask("rsetdate");
    EXPECT_EQ(period.text("租借天數"), "0");
    // Five days from 30 December end on 3 January, as the first day counts.
    period.type("租借起日", "20241230").type("租借天數", "5");
    EXPECT_EQ(period.text("租借止日"), "2025.01.03");
    period.type("租借止日", "20250105");
    EXPECT_EQ(period.text("租借天數"), "7");
    // Both dates are filled by now, so the typed 10 gives way to the 7 days from 30 December to 5
    // January.
    period.type("租借天數", "10").shot("rsetdate");
    EXPECT_EQ(period.text("租借天數"), "7");
    period.press("確定");
    EXPECT_FALSE(period.isOpen());
}

TEST_P(RentalPeriodWindow, TheKeypadsCountMovesTheStartAndItsCancelMakesOneDay)
{
    Window period = station.ask("rsetdate");
    // With neither date filled there is nothing to count from, so a message comes up instead of
    // the keypad.
    period.press("keypad");
    station.expectMessage("租借起日或租借止日必需輸入其中一個").ok();
    period.type("租借起日", "20240226").type("租借止日", "20240301").press("keypad");
    // Ten days ending on 1 March 2024 begin on 21 February, the leap day included. The end stays
    // and the start typed before is replaced.
    station.window("qtyadd").press("1").press("0").press("確定");
    EXPECT_EQ(period.text("租借起日"), "2024.02.21");
    EXPECT_EQ(period.text("租借天數"), "10");
    period.press("keypad");
    // Cancelling counts as one day, not as no change, so the start moves to the end date.
    station.window("qtyadd").press("取消");
    EXPECT_EQ(period.text("租借起日"), "2024.03.01");
    EXPECT_EQ(period.text("租借天數"), "1");
}

} // namespace kevra
