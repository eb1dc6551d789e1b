/*
 * Checks the counter behind the call numbers: what comes next after an empty table, a set value or
 * a reset, that two tills drawing at once share no number, and that the counter window moves the
 * same count. Numbers are drawn through nextCallNumber and the stored counter is compared beside
 * them.
 */
#include "driver/station.h"
#include "frontdesk/rules/call_numbers.h"
#include "schema/tables.h"
#include "support/engines.h"

#include <future>
#include <set>

namespace kevra {

class CallNumbers : public EngineTest {
protected:
    Decimal counter() { return database.first(from(seqno::table)).value()[seqno::usesno]; }

    // The context has to be declared before the database, which is opened from it.
    Context context{scratch.folder()};
    Database& database = openData(context);
};
ON_BOTH_ENGINES(CallNumbers);

TEST_P(CallNumbers, CountOnFromTheLastOneSetAndStartAtOneOnAnEmptyTable)
{
    // With the records gone, the first draw has to add the one it counts in, and the second has to
    // reuse it.
    for (const Row& record : database.rows(from(seqno::table)))
        database.remove(record);
    EXPECT_EQ(nextCallNumber(database), "1");
    EXPECT_EQ(nextCallNumber(database), "2");
    EXPECT_EQ(database.rows(from(seqno::table)).size(), 1U);

    setCallCounter(database, 500);
    EXPECT_EQ(nextCallNumber(database), "501");
    setCallCounter(database, 0);
    EXPECT_EQ(nextCallNumber(database), "1");
    EXPECT_EQ(counter(), 1);
}

TEST_P(CallNumbers, NeverRepeatOnTwoTills)
{
    // Drawn before the race, so that the record is there when both tills start. It adds the 1 to 2
    // × 40, and the counter ends at 81.
    nextCallNumber(database);
    Context otherTill(scratch.folder());
    Database& other = openData(otherTill);
    constexpr int Each = 40;
    const auto take = [](Database& till) {
        std::vector<QString> numbers;
        for (int i = 0; i < Each; ++i)
            numbers.push_back(nextCallNumber(till));
        return numbers;
    };
    std::future<std::vector<QString>> theirs = std::async(std::launch::async, take, std::ref(other));
    std::vector<QString> all = take(database);
    const std::vector<QString> second = theirs.get();
    all.insert(all.end(), second.begin(), second.end());

    const std::set<QString> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), all.size());
    EXPECT_EQ(counter(), 2 * Each + 1);
}

class CallCounterWindow : public StationTest {};
ON_BOTH_ENGINES(CallCounterWindow);

TEST_P(CallCounterWindow, SetsTheCounterThatTheNextSaleFollows)
{
    nextCallNumber(db);
    nextCallNumber(db);
    Window counter = station.ask("snoset");
    EXPECT_EQ(counter.text("目前編號"), "2");
    counter.type("目前編號", "500").shot("snoset").press("確定");
    EXPECT_FALSE(counter.isOpen());
    EXPECT_EQ(nextCallNumber(db), "501");

    station.ask("snoset").press("歸零");
    EXPECT_EQ(nextCallNumber(db), "1");
}

} // namespace kevra
