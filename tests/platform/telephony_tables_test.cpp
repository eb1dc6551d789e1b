/*
 * Plays the telephone host on two tables in a scratch folder and checks both directions: calls the
 * host leaves waiting are read from one table, and dial requests are appended to both. A row's
 * status tells the two apart, "1" for a waiting call and "2" for a request, so requests never show
 * among the waiting calls. Writing also has to respect the lock that other programs take while
 * they append.
 */
#include "platform/scratch_test.h"
#include "platform/telephony_tables.h"
#include "support/refusal.h"
#include "support/telephony_host.h"

namespace kevra {

using testing::ElementsAre;

class TelephonyTables : public ScratchTest {
protected:
    // Dropping the "x" leaves the folder with its closing separator, which the functions under
    // test need.
    QString folder() const { return path("x").chopped(1); }
    QStringList waiting() const
    {
        QStringList numbers;
        const std::optional<std::vector<HostCall>> calls = waitingCalls(folder());
        // A table that cannot be read gives no list at all, and value() then throws, so it cannot
        // pass for an empty one.
        for (const HostCall& call : calls.value())
            numbers << call.number + "@" + call.extension;
        return numbers;
    }

    const QDateTime nine{{2024, 3, 5}, {9, 0}};
    const DialRequest request{"0227001234", "101", {{2024, 3, 5}, {14, 7, 55}}};
};

TEST_F(TelephonyTables, ReadTheWaitingCallsOldestFirstWhateverTheHostsFieldsAndCase)
{
    TelephonyHost host(folder(), true, "FSTATUS.DBF");
    host.ring("0911222333", "102", nine.addSecs(60));
    host.ring("0227001234", "101", nine);
    // Two rows that must not be listed: this one is marked deleted although its status is "1", and
    // the next has status "2".
    host.append(host.calls(),
                {.callid = "0800000000", .telidno = "101", .wstatus = "1", .stamp = nine, .isDeleted = true});
    host.append(host.calls(), {.callid = "0912000000", .telidno = "101", .wstatus = "2"});
    // A day back and 23 hours on is 08:00 of the same day. The row is appended last but is the
    // oldest, so the order must come from the time and not from the position.
    host.ring("0933444555", "10", nine.addDays(-1).addSecs(3600 * 23));
    EXPECT_THAT(waiting(), ElementsAre("0933444555@10", "0227001234@101", "0911222333@102"));

    host.hangUp("0227001234");
    EXPECT_THAT(waiting(), ElementsAre("0933444555@10", "0911222333@102"));
}

TEST_F(TelephonyTables, AreNotThereWhenTheFolderLacksItsSeparator)
{
    TelephonyHost host(folder());
    host.ring("0227001234", "101", nine);
    EXPECT_TRUE(waitingCalls(folder()).has_value());
    // Without the separator the table's name runs straight on from the folder's name, so no table
    // is found. That gives an empty optional, not an empty list.
    EXPECT_FALSE(waitingCalls(folder().chopped(1)).has_value());
    EXPECT_FALSE(waitingCalls(path("elsewhere/")).has_value());
}

TEST_F(TelephonyTables, TakeADialRequestInBothTablesAlike)
{
    TelephonyHost host(folder());
    host.ring("0911222333", "102", nine);
    requestDial(folder(), request);
    // The same request again is a second row, not a duplicate to be dropped.
    requestDial(folder(), request);
    for (const QString& table : {host.calls(), host.copies()}) {
        const std::vector<HostRow> rows = host.rows(table);
        ASSERT_GE(rows.size(), 2u);
        for (const HostRow& row : {rows[rows.size() - 2], rows.back()}) {
            EXPECT_EQ(row.callid, "0227001234");
            EXPECT_EQ(row.telidno, "101");
            EXPECT_EQ(row.wstatus, "2");
            EXPECT_EQ(row.datadate, "20240305");
            // The seconds are cut off, not rounded: 14:07:55 stays 14:07.
            EXPECT_EQ(row.ttime, "14:07");
        }
    }
    // One ringing call and two requests make three rows, of which the ringing one alone is
    // waiting.
    EXPECT_EQ(host.rows(host.calls()).size(), 3u);
    EXPECT_EQ(waitingCalls(folder())->size(), 1u);
}

TEST_F(TelephonyTables, WaitForAnotherWriterToFinishItsAppend)
{
    TelephonyHost host(folder());
    // Another program holds the byte that appending writers agree on, as the host does while it appends.
    QProcess writer;
    // Locks one byte far beyond the end of the table, says so, holds it for 0.4 s and lets go as
    // the process ends.
    writer.start("python3", {"-c",
                             "import fcntl, sys, time\n"
                             "f = open(sys.argv[1], 'r+b')\n"
                             "fcntl.lockf(f, fcntl.LOCK_EX, 1, 0x7FFFFFFE)\n"
                             "print('locked', flush=True)\n"
                             "time.sleep(0.4)\n"
                             "print('released', flush=True)\n",
                             host.calls()});
    // The request may start only once the lock is known to be held; otherwise it could finish
    // first and the test would prove nothing.
    while (!writer.canReadLine() && writer.waitForReadyRead(60'000)) {
    }
    ASSERT_EQ(writer.readLine().trimmed(), "locked");
    requestDial(folder(), request);
    // The writer says so before its lock goes: the request, once back, finds it said, however slow the machine.
    writer.waitForReadyRead(0);
    EXPECT_EQ(writer.readAll().trimmed(), "released");
    EXPECT_EQ(host.rows(host.calls()).size(), 1u);
    writer.waitForFinished();
}

TEST_F(TelephonyTables, WriteNoRequestUnlessBothAreThere)
{
    // The calls table is there but its copy is not. The calls table must stay empty too, so both
    // have to be found before either is written.
    TelephonyHost host(folder(), false);
    EXPECT_EQ(refusalOf([&] { requestDial(folder(), request); }), "撥號主機設定錯誤,請檢查");
    // Even an empty request gets the message about the host, so the tables are checked before the
    // number.
    EXPECT_EQ(refusalOf([&] { requestDial(folder(), {}); }), "撥號主機設定錯誤,請檢查");
    EXPECT_TRUE(host.rows(host.calls()).empty());

    // A second host in the same folder supplies the missing table. A request without a number is
    // then dropped without an error and without a row.
    TelephonyHost complete(folder());
    requestDial(folder(), {.extension = "101", .at = request.at});
    EXPECT_TRUE(host.rows(host.calls()).empty());
}

} // namespace kevra
