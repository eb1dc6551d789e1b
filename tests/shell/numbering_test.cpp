/*
 * Checks how record numbers are drawn from counters, shown in advance, given back and kept unique.
 * A Numbering combines a form, a letter, a counter column and the key columns it must not collide
 * with; peek shows the next number, while take also moves the counter. Most tests set a counter or
 * store used keys first and then compare the numbers drawn. The last one runs eight processes at
 * once against one database, started together by closing their input.
 */
#include "office.h"
#include "schema/tables.h"
#include "shell/numbering.h"

#include <QProcess>

namespace kevra {
namespace {

using Form = Numbering::Form;

class Numbers : public OfficeTest {
protected:
    // Builds the contract numbering with a form of the test's choice, so that forms can be mixed
    // without going through the settings.
    Numbering contracts(Form form) { return {form, "R", rentseqno::rentseqno, rent::tradeno}; }
    void setCounter(const QString& value) { db().save(counterRecord(db(), seqno::table).set(seqno::ctmseqno, value)); }
    QString counter() { return counterRecord(db(), seqno::table)[seqno::ctmseqno]; }
    void store(const Column& key, const QStringList& numbers)
    {
        // The rows hold nothing but the key, and the key itself names its table, so one helper
        // serves customers, contracts and counters.
        Rows rows;
        for (const QString& number : numbers)
            rows.push_back(Row(*key.table, {{key, number}}));
        db().insert(rows);
    }

    // Initialised after the base class, whose constructor has prepared the settings by then.
    Numbering customers = customerNumbering(settings);
};
ON_BOTH_ENGINES(Numbers);

TEST_P(Numbers, RunOnFromWhateverTheCounterHolds)
{
    // The first character is dropped whatever it is, and digits are read up to the first other
    // character. So "12" counts as 2 and gives C00003, "A12X45" counts as 12, and "AB0007" has no
    // digit after the A and starts at 1.
    const std::pair<const char*, const char*> cases[] = {{"", "C00001"},       {"K00012", "C00013"},
                                                         {"12", "C00003"},     {"A12X45", "C00013"},
                                                         {"AB0007", "C00001"}, {"A99998", "C99999"}};
    EXPECT_EQ(customers.peek(context), "C00001");
    for (const auto& [stored, next] : cases) {
        setCounter(stored);
        EXPECT_EQ(customers.peek(context), next);
        // A peek must leave the counter as it was, or looking at a new record and closing it would
        // use up a number.
        EXPECT_EQ(counter(), stored);
        EXPECT_EQ(customers.take(context), next);
        EXPECT_EQ(counter(), next);
    }
    // A blank is a letter like others. The second take finds " 00001" in the counter, so the
    // leading blank has to survive storing, or the first digit would be dropped in its place.
    setCounter("");
    customers.letter = " ";
    EXPECT_EQ(customers.take(context), " 00001");
    EXPECT_EQ(customers.take(context), " 00002");
}

TEST_P(Numbers, EveryShippedKindHasALetterOfItsOwn)
{
    QSet<QString> numbers;
    // A new kind has to be added to this list by hand, or its letter is not compared with the
    // rest.
    const auto kinds = {customerNumbering,    supplierNumbering,    staffNumbering,
                        middleClassNumbering, subClassNumbering,    contractNumbering,
                        issueNumbering,       returnNumbering,      depositNumbering,
                        receiptNumbering,     refundNumbering,      purchaseNumbering,
                        paymentNumbering,     voucherNumbering,     purchaseReturnNumbering,
                        stocktakingNumbering, invoiceRollNumbering, phoneMessageNumbering,
                        toDoNumbering};
    for (const auto kind : kinds) {
        const QString number = kind(settings).take(context);
        EXPECT_THAT(number.toStdString(), testing::MatchesRegex("[A-Z]00001"));
        numbers << number;
    }
    // The set swallows repeated numbers, so two kinds sharing a letter would make it smaller than
    // the list.
    EXPECT_EQ(size_t(numbers.size()), kinds.size());
}

TEST_P(Numbers, FollowTheModeAndTheCalendarOfTheSettings)
{
    settings.set(pos::contractNumbering, "1");
    EXPECT_FALSE(contractNumbering(settings).isAutomatic());
    settings.set(pos::contractNumbering, "2");
    // Year 2024 less 1911 is 113, written 0113, then month 03, day 05 and a two-digit count.
    // Another date runs its own count, and the next draw for today goes on at 02.
    EXPECT_EQ(contractNumbering(settings).take(context), "0113030501");
    EXPECT_EQ(contractNumbering(settings).take(context, QDate(2024, 3, 4)), "0113030401");
    EXPECT_EQ(contractNumbering(settings).take(context), "0113030502");
    // Here 113 is a year of the common calendar, long before 1912, the first year this form can
    // write.
    EXPECT_THROW(contractNumbering(settings).take(context, QDate(113, 3, 5)), Refusal);
    settings.set(pos::contractNumbering, "3");
    EXPECT_EQ(contractNumbering(settings).peek(context), "R113030001");
    // One record for each of the two days. Neither the refused date nor the peek has added one.
    EXPECT_EQ(db().count(from(rentseqno::table)), 2);
    settings.set(pos::dateForm, "2");
    // With this date form the year is the last two digits of 2024, filled to three places; the
    // front desk's form keeps it at two.
    EXPECT_EQ(contractNumbering(settings).take(context), "R024030001");
    EXPECT_EQ(frontDeskContractNumbering(settings).take(context), "R24030001");
}

TEST_P(Numbers, AMonthDoesNotPickUpTheRecordOfADay)
{
    // Both numbers begin with R1303, so a search for the month by that beginning alone would also
    // find the day's R130305001. The two counts must stay apart.
    EXPECT_EQ(contracts(Form::ShortDay).take(context), "R130305001");
    EXPECT_EQ(contracts(Form::ShortMonth).take(context), "R13030001");
    EXPECT_EQ(contracts(Form::ShortDay).take(context), "R130305002");
}

TEST_P(Numbers, PassOverThoseInUse)
{
    // C0001A, C000015 and C9ZZZZ are not a letter with five digits, and D00001 has another letter,
    // so none of them may disturb the count. C02502 leaves a single gap after the 2500 numbers
    // added below.
    QStringList used{"C0001A", "C000015", "C02502", "C9ZZZZ", "D00001", "C01000"};
    for (int count = 1; count <= 2500; ++count)
        used << QString::asprintf("C%05d", count);
    store(ctm::ctmno, used);
    // Shown on New, the counter's next; taken, past every stored one.
    EXPECT_EQ(customers.aboveHighest().peek(context), "C00001");
    EXPECT_EQ(customers.take(context), "C02501");
    EXPECT_EQ(customers.take(context), "C02503");

    // The counter has no record for this month yet, but the contract itself is stored, so 0001 is
    // passed over.
    store(rent::tradeno, {"R113030001"});
    EXPECT_EQ(contracts(Form::Month).take(context), "R113030002");
}

TEST_P(Numbers, AUsedUpRangeIsRefusedAndLeavesTheCounter)
{
    // The next number, C99999, is the last that five digits can hold, and it is in use. The
    // refusal must not leave the counter moved.
    setCounter("C99998");
    store(ctm::ctmno, {"C99999"});
    EXPECT_THROW(customers.take(context), Refusal);
    EXPECT_EQ(counter(), "C99998");

    // 99 is the last number of a day in this form. The following day has a range of its own and
    // starts at 01.
    store(rentseqno::rentseqno, {"0113030599"});
    EXPECT_THROW(contracts(Form::Day).take(context), Refusal);
    EXPECT_EQ(db().lookup(rentseqno::rentseqno, {}), "0113030599");
    EXPECT_EQ(contracts(Form::Day).take(context, QDate(2024, 3, 6)), "0113030601");
}

TEST_P(Numbers, OnlyTheLastUnusedOneCanBeGivenBack)
{
    setCounter("C00007");
    store(ctm::ctmno, {"C00006"});
    // C00005 is not what the counter holds, so nothing happens. C00007 is, and the counter steps
    // back to C00006. That one is stored as a customer, so the last call leaves it alone.
    getbotno(db(), seqno::ctmseqno, "C", Draw::GiveBack, "C00005");
    EXPECT_EQ(counter(), "C00007");
    getbotno(db(), seqno::ctmseqno, "C", Draw::GiveBack, "C00007");
    getbno(db(), seqno::ctmseqno, "C", Draw::GiveBack, {ctm::ctmno}, "C00006");
    EXPECT_EQ(counter(), "C00006");
}

TEST_P(Numbers, ATypedKeyIsClaimedAsItWouldBeStored)
{
    store(ctm::ctmno, {"ABCDEFGHIJ"});
    const auto claim = [&](const char* key) {
        return refusalOf([&] { db().transaction([&] { claimKey(db(), ctm::ctmno, key); }); });
    };
    // Ten characters fit the column, so the eleventh is cut before comparing and the key meets the
    // stored one. ABC is merely the beginning of a stored key and is free.
    EXPECT_EQ(claim("ABCDEFGHIJK"), "此編號已存在檔內");
    EXPECT_EQ(claim("ABC"), "");
}

using Workstations = EngineTest;
ON_BOTH_ENGINES(Workstations);

TEST_P(Workstations, EightStartOnAnEmptyDatabaseAndNeverTakeTheSameNumber)
{
    constexpr int Rounds = 20;
    Context context(scratch.folder());
    scratch.configure(context.settings);
    context.settings.set(pos::changeLogOn, "1");
    context.settings.set(pos::contractNumbering, "3");
    // The stations are processes of their own and read these settings from the folder, so they
    // must be saved before the first one starts.
    context.settings.save();

    std::array<QProcess, 8> stations;
    for (QProcess& station : stations)
        station.start(QCoreApplication::applicationDirPath() + "/number_taker",
                      {scratch.folder(), QString::number(Rounds)});
    // Each station waits for its input to end before it opens the data. Closing the inputs
    // together makes them race to create the tables as well as to draw numbers.
    for (QProcess& station : stations)
        station.closeWriteChannel();
    QStringList numbers;
    for (QProcess& station : stations) {
        ASSERT_TRUE(station.waitForFinished(-1));
        EXPECT_EQ(QString(station.readAllStandardError()), "");
        numbers << QString(station.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    // 8 stations times 20 rounds times 2 kinds makes 320 numbers.
    EXPECT_EQ(size_t(numbers.size()), stations.size() * Rounds * 2);
    EXPECT_EQ(numbers.removeDuplicates(), 0);
    // A creation that ran twice would leave a second counter record or double the two starting
    // costi rows.
    EXPECT_EQ(context.db().count(from(seqno::table)), 1);
    EXPECT_EQ(context.db().count(from(costi::table)), 2);
}

} // namespace
} // namespace kevra
