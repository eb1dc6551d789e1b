/*
 * Exercises the life of an invoice number: a roll is registered, its counters give numbers out,
 * and a number held for a sheet is used, given back or let go as void. A roll has one counter for
 * triplicate and one for duplicate invoices, each storing the last number given. takeSheetNumber
 * ties the counter, the held number, a void record in the rent table and a note file together, so
 * that a till that dies can tell its voids at the next start. Other tests cover invoice periods,
 * previews, two tills on one roll, failed registrations and the printer's readiness.
 */
#include "driver/station.h"
#include "frontdesk/rules/cashier_invoice.h"
#include "frontdesk/rules/invoice_printer.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "support/serial_peer.h"

#include <QProcess>

namespace kevra {

using testing::ElementsAre;

TEST(InvoicePeriods, AreTwoMonthsFromAnOddOneInTaiwanYears)
{
    struct Case {
        QDate day;
        const char* first;
        const char* second;
        QDate firstDay;
        QDate lastDay;
    };
    // The Taiwan year is the western year less 1911, so April 2025 is 11404 and its period begins
    // with the odd month before it, 11403. For 2010 the year is 99 and gets no leading zero, which
    // gives the four digits 9909. February 2024 ends on the 29th.
    for (const Case& c : {Case{{2025, 4, 10}, "11403", "11404", {2025, 3, 1}, {2025, 4, 30}},
                          Case{{2025, 11, 2}, "11411", "11412", {2025, 11, 1}, {2025, 12, 31}},
                          Case{{2025, 12, 31}, "11411", "11412", {2025, 11, 1}, {2025, 12, 31}},
                          Case{{2025, 1, 1}, "11401", "11402", {2025, 1, 1}, {2025, 2, 28}},
                          Case{{2024, 2, 29}, "11301", "11302", {2024, 1, 1}, {2024, 2, 29}},
                          Case{{2010, 9, 30}, "9909", "9910", {2010, 9, 1}, {2010, 10, 31}}}) {
        const InvoicePeriod period = invoicePeriod(c.day);
        EXPECT_EQ(period.firstMonth, c.first) << c.day.toString().toStdString();
        EXPECT_EQ(period.secondMonth, c.second);
        EXPECT_EQ(period.firstDay, c.firstDay);
        EXPECT_EQ(period.lastDay, c.lastDay);
    }
}

class InvoiceRolls : public StationTest {
protected:
    // The last number given of each kind, not the next one; empty means that none has been given
    // yet.
    struct Counters {
        const char* triplicate;
        const char* duplicate;
    };

    // Both kinds get the same range. With the default track AB they also share their numbers,
    // while CD for the duplicates keeps the two counters apart.
    void addRoll(const QString& key, Counters counters, const char* last = "00000050", int fixed = 0,
                 const char* duplicateTrack = "AB")
    {
        db.save(Row(recpseq::table, {{recpseq::tradeno, key},
                                     {recpseq::rphead3, "AB"},
                                     {recpseq::rphead2, duplicateTrack},
                                     {recpseq::init3, "00000001"},
                                     {recpseq::init2, "00000001"},
                                     {recpseq::final3, last},
                                     {recpseq::final2, last},
                                     {recpseq::nowcount3, counters.triplicate},
                                     {recpseq::nowcount2, counters.duplicate},
                                     {recpseq::rfixmark, fixed}}));
    }
    Row roll(const QString& key) { return invoiceRoll(db, key).value(); }
    // NODATA stands for a take that yields no number, so that the tables of cases can compare
    // plain text.
    QString take(InvoiceKind kind, const QString& key = "N00001")
    {
        return takeInvoiceNumber(db, key, kind).value_or("NODATA");
    }
};
ON_BOTH_ENGINES(InvoiceRolls);

TEST_P(InvoiceRolls, TakeTheNextNumberUntilTheEndClosesTheRoll)
{
    struct Case {
        Counters counters;
        const char* last;
        InvoiceKind kind;
        const char* taken;
        Counters after;
        int closed;
    };
    using enum InvoiceKind;
    // The second track keeps the kinds apart, so that each walks its own counter.
    for (const Case& c : {
             // With 49 given and the end at 50, the take returns 50 and closes the roll. A counter
             // already at or past the end yields nothing and leaves the mark as it was. An empty
             // counter starts at the roll's first number. An end stored as 50 without its zeros
             // still gives the last number but does not set the mark.
             Case{{"00000049", "00000003"}, "00000050", Triplicate, "AB00000050", {"00000050", "00000003"}, 1},
             Case{{"00000050", "00000003"}, "00000050", Triplicate, "NODATA", {"00000050", "00000003"}, 0},
             Case{{"00000070", "00000003"}, "00000050", Triplicate, "NODATA", {"00000070", "00000003"}, 0},
             Case{{"", ""}, "00000050", Duplicate, "CD00000001", {"", "00000001"}, 0},
             Case{{"00000049", "00000003"}, "50", Triplicate, "AB00000050", {"00000050", "00000003"}, 0},
             Case{{"00000001", "00000049"}, "00000050", Duplicate, "CD00000050", {"00000001", "00000050"}, 1},
         }) {
        db.remove(recpseq::table, Expr());
        addRoll("N00001", c.counters, c.last, 0, "CD");
        EXPECT_EQ(take(c.kind), c.taken) << c.counters.triplicate << " " << c.last;
        const Row after = roll("N00001");
        EXPECT_EQ(after[recpseq::nowcount3], c.after.triplicate);
        EXPECT_EQ(after[recpseq::nowcount2], c.after.duplicate);
        EXPECT_EQ(after[recpseq::clsmark], c.closed);
    }
    // An unknown roll and a blank key are answered like a used-up roll, not with an error.
    EXPECT_EQ(take(InvoiceKind::Duplicate, "N00009"), "NODATA");
    EXPECT_EQ(take(InvoiceKind::Duplicate, " "), "NODATA");
}

TEST_P(InvoiceRolls, KindsOnOneTrackAndRangeNeverShareANumber)
{
    // The counters stand at 3 and 7 on one track, so the next number is one above the higher: 8
    // for either kind. Taking it as triplicate moves only that counter to 8, and the duplicate
    // take then goes on from 8 to 9, not from its own 7.
    addRoll("N00001", {"00000003", "00000007"});
    // The spaces after the key do not keep the roll from being found.
    EXPECT_EQ(previewInvoiceNumber(db, "N00001    ", 1), "AB00000008");
    EXPECT_EQ(take(InvoiceKind::Triplicate), "AB00000008");
    EXPECT_EQ(take(InvoiceKind::Duplicate), "AB00000009");
    const Row after = roll("N00001");
    EXPECT_EQ(after[recpseq::nowcount3], "00000008");
    EXPECT_EQ(after[recpseq::nowcount2], "00000009");
}

TEST_P(InvoiceRolls, ANumberHeldForASheetIsTheNextSheetsWhileTheCounterStandsAtIt)
{
    using enum InvoiceKind;
    // The held number names its roll, kind and number, and whether its take is known to have
    // reached the books. lapsed lists the numbers that the call lets go as void.
    struct Case {
        const char* counter;
        HeldInvoiceNumber held;
        const char* taken;
        const char* after;
        const char* lapsed;
    };
    for (const Case& c : {
             // A take whose commit was cut off gave its number when the counter stands at it.
             Case{"00000005", {"N00001", Duplicate, "CD00000005", false}, "CD00000005", "00000005", ""},
             Case{"00000004", {"N00001", Duplicate, "CD00000005", false}, "CD00000005", "00000005", ""},
             Case{"00000003", {"N00001", Duplicate, "CD00000003", true}, "CD00000003", "00000003", ""},
             // A counter set anew lets it go: void when the roll gave it and others past it, since it is then in
             // no record; set back below it, the number is given again.
             Case{"00000007", {"N00001", Duplicate, "CD00000005", false}, "CD00000008", "00000008", ""},
             Case{"00000007", {"N00001", Duplicate, "CD00000003", true}, "CD00000008", "00000008", "CD00000003"},
             Case{"00000002", {"N00001", Duplicate, "CD00000005", true}, "CD00000003", "00000003", ""},
             // Held for the roll's other counter, it goes back first.
             Case{"00000007", {"N00001", Triplicate, "AB00000003", true}, "CD00000008", "00000008", ""},
         }) {
        db.remove(recpseq::table, Expr());
        // Only the duplicate counter varies; the triplicate one starts at 3 for the case that
        // holds AB00000003.
        addRoll("N00001", {"00000003", c.counter}, "00000050", 0, "CD");
        std::optional<HeldInvoiceNumber> held = c.held;
        QStringList lapsed;
        const std::string what = std::string(c.counter) + " " + c.held.number.toStdString();
        // held is changed in place: on return it describes the number now held for the sheet,
        // marked as given.
        EXPECT_EQ(takeSheetNumber(station.context(), "N00001", Duplicate, held, lapsed).value_or("NODATA"), c.taken)
            << what;
        EXPECT_EQ(roll("N00001")[recpseq::nowcount2], c.after) << what;
        EXPECT_EQ(lapsed.join(u' '), QString(c.lapsed)) << what;
        ASSERT_TRUE(held);
        EXPECT_EQ(held->number, c.taken);
        EXPECT_TRUE(held->given);
    }
    // The last case held AB00000003 with that counter at 3, so taking a duplicate number first put
    // it back to 2.
    EXPECT_EQ(roll("N00001")[recpseq::nowcount3], "00000002") << "given back";
}

TEST_P(InvoiceRolls, AHeldNumberTheRollGaveOthersPastIsLetGoVoidOnAnyRollOrKind)
{
    using enum InvoiceKind;
    struct Case {
        const char* key;
        InvoiceKind kind;
        HeldInvoiceNumber held;
        const char* taken;
        const char* lapsed;
    };
    // The second roll is used up.
    for (const Case& c : {
             // AB00000002 is behind the triplicate counter at 3 and cannot go back, so it lapses
             // although a duplicate is asked for. CD00000006 is just as far behind, but its take
             // was never confirmed, so nothing is reported. The second roll shows that a passed
             // number lapses even when no new one can be had, while EF00000050, where the counter
             // stands, is still handed out.
             Case{"N00001", Duplicate, {"N00001", Triplicate, "AB00000002", true}, "CD00000008", "AB00000002"},
             Case{"N00001", Triplicate, {"N00001", Duplicate, "CD00000006", false}, "AB00000004", ""},
             Case{"N00002", Duplicate, {"N00001", Duplicate, "CD00000006", true}, "NODATA", "CD00000006"},
             Case{"N00002", Duplicate, {"N00002", Duplicate, "EF00000049", true}, "NODATA", "EF00000049"},
             Case{"N00002", Duplicate, {"N00002", Duplicate, "EF00000050", true}, "EF00000050", ""},
         }) {
        db.remove(recpseq::table, Expr());
        addRoll("N00001", {"00000003", "00000007"}, "00000050", 0, "CD");
        addRoll("N00002", {"00000001", "00000050"}, "00000050", 0, "EF");
        std::optional<HeldInvoiceNumber> held = c.held;
        // Starts with an earlier void, which the call must keep and add to.
        QStringList lapsed{"CD00000001"};
        const std::string what = std::string(c.key) + " " + c.held.number.toStdString();
        EXPECT_EQ(takeSheetNumber(station.context(), c.key, c.kind, held, lapsed).value_or("NODATA"), c.taken) << what;
        EXPECT_EQ(lapsed.join(u' '), QString("CD00000001 %1").arg(c.lapsed).trimmed()) << "kept, " << what;
        // When no number can be taken, held ends up empty and does not keep the lapsed number.
        EXPECT_EQ(held ? held->number : "NODATA", c.taken) << what;
    }
}

TEST_P(InvoiceRolls, ATakeIsNotedBeforeItCommitsAndEachDeathTellsItsOwnVoids)
{
    addRoll("N00001", {"00000000", "00000000"}, "00000050", 0, "CD");
    Context& context = station.context();
    // At the void, the take's last statement, the number is noted already: a till that dies at the commit or after
    // it leaves its note.
    QStringList notedAtTheVoid;
    // The callback sees a statement before its effect is complete, so reading the note here shows
    // what is already on disk while the take can still fail.
    db.trace([&](const QString& sql, const QVariantList&) {
        if (sql.startsWith("INSERT") && sql.contains("\"rent\""))
            notedAtTheVoid = notedNumbers(context);
    });
    // Each call starts with nothing held, as a freshly started till would, so the counter moves on
    // each time.
    const auto take = [&] {
        std::optional<HeldInvoiceNumber> held;
        QStringList lapsed;
        return takeSheetNumber(context, "N00001", InvoiceKind::Duplicate, held, lapsed).value();
    };
    EXPECT_EQ(take(), "CD00000001");
    // Removed so that later takes do not overwrite what was seen at the first one.
    db.trace({});
    EXPECT_EQ(notedAtTheVoid, QStringList{"CD00000001"});

    // The till dies with its sheet out and the next number taken; the start after it tells each once, and the one
    // after the next death only that death's.
    noteSheetOut(context, "CD00000001");
    // CD00000001 has its sheet out and CD00000002 does not. Both are told as void, but only the
    // second leaves a blank sheet.
    EXPECT_EQ(take(), "CD00000002");
    NotedVoids told = takeNotedVoids(context);
    EXPECT_EQ(told.numbers, QStringList({"CD00000001", "CD00000002"}));
    EXPECT_EQ(told.blankSheets, QStringList{"CD00000002"});
    EXPECT_EQ(take(), "CD00000003");
    // Telling the voids clears the note, so the next call reports only CD00000003 and the one
    // after it nothing.
    told = takeNotedVoids(context);
    EXPECT_EQ(told.numbers, QStringList{"CD00000003"});
    EXPECT_TRUE(takeNotedVoids(context).numbers.isEmpty());

    // A number noted whose take never reached the books is none of the till's; a note of a till before the blank
    // mark still tells its numbers.
    QFile note(context.home.path("invoices.note"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    // The counter stands at 3, so CD00000009 has no void in the books and is left out. CD00000003
    // has one and is told, but without the mark it does not count as a blank sheet.
    note.write("CD00000009 blank\nCD00000003\n");
    note.close();
    told = takeNotedVoids(context);
    EXPECT_EQ(told.numbers, QStringList{"CD00000003"});
    EXPECT_TRUE(told.blankSheets.isEmpty());

    // A take undone leaves no note: the number it gave back is another till's to take and hold, and this till's next
    // start would call it void.
    db.trace([&](const QString& sql, const QVariantList&) {
        if (sql.startsWith("INSERT") && sql.contains("\"rent\""))
            throw Error("寫入中斷");
    });
    EXPECT_THROW(take(), Error);
    db.trace({});
    // CD00000003 was the last committed take; the failed one had moved the counter to 4 and its
    // transaction was undone.
    EXPECT_EQ(roll("N00001")[recpseq::nowcount2], "00000003");
    EXPECT_EQ(notedNumbers(context), QStringList());
}

TEST_P(InvoiceRolls, ATakeRunAgainAfterABusyDatabaseForgetsWhatItsUndoneAttemptNoted)
{
    addRoll("N00001", {"00000000", "00000000"}, "00000050", 0, "CD");
    Context& context = station.context();
    // The first attempt's void finds the database busy; before the attempt after it reads the roll, another till
    // takes the number that was given back, and holds it void for its own sheet.
    int voids = 0;
    bool tookMeanwhile = false;
    // Only the first insert into rent fails, and the next statement seen after it belongs to the
    // second attempt. That is where the other till steps in.
    db.trace([&](const QString& sql, const QVariantList&) {
        if (sql.startsWith("INSERT") && sql.contains("\"rent\"") && ++voids == 1)
            throw StoreError(StoreError::Kind::Busy, "目前檔案被鎖定,請重試");
        // The flag is set before the nested take, because that take sends statements through this
        // same callback and would otherwise start another one.
        if (voids == 1 && !std::exchange(tookMeanwhile, true)) {
            // Gets CD00000001, which the undone attempt gave back. Saving its void is a second
            // insert, so voids moves past 1 and neither branch runs again.
            const QString theirs = takeInvoiceNumber(db, "N00001", InvoiceKind::Duplicate).value();
            db.save(givenVoid(context, theirs));
        }
    });
    std::optional<HeldInvoiceNumber> held;
    QStringList lapsed;
    EXPECT_EQ(takeSheetNumber(context, "N00001", InvoiceKind::Duplicate, held, lapsed).value_or("NODATA"),
              "CD00000002");
    db.trace({});
    // Without the other till's take in between, the result would prove nothing about the forgotten
    // note.
    ASSERT_TRUE(tookMeanwhile);
    // If CD00000001 were still noted, this till would later call void a number that the other till
    // holds, since its void is in the books.
    EXPECT_EQ(notedNumbers(context), QStringList{"CD00000002"});
    // This till dies with its sheet unprinted: the start after it tells its own number alone.
    const NotedVoids told = takeNotedVoids(context);
    EXPECT_EQ(told.numbers, QStringList{"CD00000002"});
    EXPECT_EQ(told.blankSheets, QStringList{"CD00000002"});
}

TEST_P(InvoiceRolls, AHeldNumberGoesBackWhileNothingWasTakenAfterIt)
{
    // given tells whether the take is known to have been committed, back is what the call returns,
    // and voidKept whether the void record is still there afterwards.
    struct Case {
        const char* counter;
        const char* held;
        bool given;
        bool back;
        const char* after;
        int closed;
        bool voidKept;
    };
    // The roll was closed; only the take of its last number closed it, which the number going back undoes. A number
    // that the roll will not give again stays void, else it would be in no record.
    for (const Case& c : {Case{"00000050", "CD00000050", true, true, "00000049", 0, false},
                          Case{"00000049", "CD00000049", true, true, "00000048", 1, false},
                          Case{"00000050", "CD00000049", true, false, "00000050", 1, true},
                          Case{"00000050", "CD00000049", false, true, "00000050", 1, true},
                          Case{"00000048", "CD00000049", false, true, "00000048", 1, false}}) {
        db.remove(recpseq::table, Expr());
        db.remove(rent::table, Expr());
        addRoll("N00001", {"00000003", c.counter}, "00000050", 0, "CD");
        // The roll is closed and the void stored before each case, so the checks show which of the
        // two the call undoes. Giving back 49 lowers the counter to 48 but leaves the mark,
        // because 49 is not the roll's end.
        db.save(roll("N00001").set(recpseq::clsmark, 1));
        db.save(givenVoid(station.context(), c.held));
        std::optional<HeldInvoiceNumber> held = HeldInvoiceNumber{"N00001", InvoiceKind::Duplicate, c.held, c.given};
        const std::string what = std::string(c.counter) + " " + c.held + (c.given ? " given" : "");
        QStringList lapsed;
        EXPECT_EQ(giveBackHeldNumber(db, held, lapsed), c.back) << what;
        // Nothing is held afterwards, whether or not the number could go back.
        EXPECT_FALSE(held);
        const Row after = roll("N00001");
        EXPECT_EQ(after[recpseq::nowcount2], c.after) << what;
        EXPECT_EQ(after[recpseq::clsmark], c.closed) << what;
        // Case 00000048 loses its void because the roll will give 49 next; with the counter at 50
        // the same number keeps it.
        EXPECT_EQ(db.exists(from(rent::table).where(rent::tradeno == c.held && rent::outmark == 1)), c.voidKept)
            << what;
    }
}

TEST_P(InvoiceRolls, PreviewTheKindOfTheSaleWithoutTakingIt)
{
    addRoll("N00001", {"00000003", "00000007"}, "00000050", 0, "CD");
    addRoll("N00002", {"00000003", "00000007"}, "00000050", 1, "CD");
    // Used up, yet its preview is CD00000051, one past the end. A preview only adds one to the
    // counter and does not check the range.
    addRoll("N00003", {"00000050", "00000050"}, "00000050", 0, "CD");
    struct Case {
        const char* key;
        int taxmark;
        const char* preview;
    };
    for (const Case& c :
         {Case{"N00001", 1, "AB00000004"}, Case{"N00001", 2, "CD00000008"}, Case{"N00001", 3, "CD00000008"},
          Case{"N00002", 2, "AB00000004"}, Case{"N00003", 2, "CD00000051"}, Case{"N00009", 1, ""}, Case{"", 1, ""}})
        EXPECT_EQ(previewInvoiceNumber(db, c.key, c.taxmark), c.preview) << c.key << " " << c.taxmark;
    // A preview leaves the counter where it was.
    EXPECT_EQ(roll("N00001")[recpseq::nowcount3], "00000003");
}

TEST_P(InvoiceRolls, TheTillShowsTheNumberItHoldsOnlyForASheetOfItsRollAndKind)
{
    using enum InvoiceKind;
    addRoll("N00001", {"00000003", "00000007"}, "00000050", 0, "CD");
    struct Case {
        bool special;
        int taxmark;
        HeldInvoiceNumber held;
        const char* shown;
    };
    // A held number is shown only when both its roll and the kind to be printed match; otherwise
    // the counter's next number appears, 4 for triplicate or 8 for duplicate.
    for (const Case& c : {
             Case{false, 1, {"N00001", Triplicate, "AB00000003", true}, "AB00000003"},
             Case{false, 2, {"N00001", Triplicate, "AB00000003", true}, "CD00000008"},
             Case{false, 1, {"N00001", Duplicate, "CD00000007", true}, "AB00000004"},
             Case{false, 2, {"N00002", Duplicate, "CD00000007", true}, "CD00000008"},
             // The special printer walks the duplicate counter whatever the sale's kind.
             Case{true, 1, {"N00001", Duplicate, "CD00000007", true}, "CD00000007"},
             Case{true, 1, {"N00001", Triplicate, "AB00000003", true}, "CD00000008"},
         }) {
        station.settings().set(pos::invoiceRoll, "N00001");
        // With the special printer on, mark 1 also uses the duplicate counter, so the held
        // AB00000003 no longer fits and CD00000008 is shown.
        station.settings().set(pos::duplicatePrinterOn, c.special ? "1" : "0");
        EXPECT_EQ(nextTillInvoice(db, station.settings(), c.taxmark, c.held), c.shown)
            << c.special << " " << c.taxmark << " " << c.held.number.toStdString();
    }
}

TEST_P(InvoiceRolls, TwoTillsTakeFourHundredNumbersOfOneRollWithoutRepeatOrGap)
{
    constexpr int Each = 200;
    Context& context = station.context();
    db.save(Row(company::table, {{company::titleno, "01"}}));
    context.refreshToday();
    // The range holds exactly 400 numbers, as many as the two tills take together, so one number
    // skipped or given twice would show in the list.
    const QString key =
        registerInvoiceRoll(context, {"XY", "00000001", QString::number(2 * Each).rightJustified(8, u'0')});

    std::array<QProcess, 2> tills;
    // One process takes triplicate and the other duplicate numbers, both from the database in the
    // scratch folder. Since the registered roll has a single track, they compete for the same
    // numbers.
    for (int till = 0; till < 2; ++till)
        tills[till].start(QCoreApplication::applicationDirPath() + "/invoice_taker",
                          {scratch.folder(), QString::number(Each), till == 0 ? "3" : "2"});
    // The inputs are closed only after both processes have been started.
    for (QProcess& till : tills)
        till.closeWriteChannel();
    QStringList numbers;
    for (QProcess& till : tills) {
        ASSERT_TRUE(till.waitForFinished(-1));
        // Anything a till wrote as an error appears in the failure message here.
        EXPECT_EQ(QString(till.readAllStandardError()), "");
        numbers << QString(till.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    // The order in which the tills took turns is not fixed. Numbers padded to eight digits sort
    // the same as text and by value, and a repeated number stays in the list and breaks the
    // comparison.
    numbers.sort();
    QStringList expected;
    for (int number = 1; number <= 2 * Each; ++number)
        expected << "XY" + QString::number(number).rightJustified(8, u'0');
    EXPECT_EQ(numbers, expected);
    // The 400th take reached the end and closed the roll, so neither kind finds a number
    // afterwards.
    EXPECT_EQ(roll(key)[recpseq::clsmark], 1);
    EXPECT_EQ(take(InvoiceKind::Duplicate, key), "NODATA");
    EXPECT_EQ(take(InvoiceKind::Triplicate, key), "NODATA");
}

TEST_P(InvoiceRolls, ARegistrationThatFailsLeavesNoRollAndNoSettingBehind)
{
    Context& context = station.context();
    db.save(Row(company::table, {{company::titleno, "01"}}));
    // A month entry that is already there, with a unique index on the month made after it, so that
    // the registration fails when it writes a month twice.
    db.save(Row(rphitem::table, {{rphitem::monthno, "11304"}, {rphitem::recphead, "ZZ"}}));
    db.createIndex({"once", {rphitem::monthno}, true});
    EXPECT_THROW(registerInvoiceRoll(context, {"XY", "00000001", "00000050"}), StoreError);
    // The roll, its header and the setting that names the till's roll must vanish together; a
    // setting left behind would point at a roll that does not exist.
    EXPECT_EQ(db.count(from(recpseq::table)), 0);
    EXPECT_EQ(db.count(from(rphead::table)), 0);
    EXPECT_EQ(context.settings.get(pos::invoiceRoll).trimmed(), "");
}

TEST_P(InvoiceRolls, APrinterIsReadyOnlyWhenItAnswersTheExpectedCode)
{
    Context& context = station.context();
    struct Case {
        const char* checks;
        const char* expected;
        std::optional<quint8> answer;
        bool ready;
    };
    // A blank expected code accepts 22, and otherwise the answer must match: 18 passes for 18, and
    // 22 does not. A silent printer is not ready when the check is on, but with the check off it
    // passes without being asked.
    for (const Case& c :
         {Case{"1", "  ", 22, true}, Case{"1", "0", 18, false}, Case{"1", "18", 18, true}, Case{"1", "18", 22, false},
          Case{"1", "22", std::nullopt, false}, Case{"0", "22", std::nullopt, true}}) {
        FakeInvoicePrinter printer(c.answer);
        if (c.answer == 18)
            printer.answer(QByteArray("\x10\x04\x01", 3), "\x16"); // a second byte does not count
        // The ports are separated by semicolons, so the empty first entry makes this printer port
        // 2.
        context.settings.setValue(setting::serialPorts, ";" + printer.path());
        context.settings.set(pos::checkoutTestsInvoicePrinter, c.checks);
        context.settings.set(pos::invoicePrinterStatusCode, c.expected);
        EXPECT_EQ(invoicePrinterReady(context, 2), c.ready) << c.checks << " " << c.expected;
        // The printer has received bytes exactly when the check is on.
        EXPECT_EQ(printer.received().isEmpty(), QString(c.checks) != "1");
        // Silence is reported as 0, not as an error.
        EXPECT_EQ(detectInvoicePrinter(context, 2), c.answer.value_or(0));
    }
    context.settings.set(pos::checkoutTestsInvoicePrinter, "1");
    // Port 0 means that no port is set. The sale's check lets that pass, while
    // detectInvoicePrinter refuses it below.
    EXPECT_TRUE(invoicePrinterReady(context, 0));
    context.settings.setValue(setting::serialPorts, ";/dev/no-such-printer");
    // A port that cannot be opened makes the check answer no, where a detection asked for directly
    // throws a refusal with a message.
    EXPECT_FALSE(invoicePrinterReady(context, 2));
    EXPECT_THAT([&] { detectInvoicePrinter(context, 2); },
                testing::ThrowsMessage<Refusal>(testing::HasSubstr("機器偵測有錯誤")));
    EXPECT_THAT([&] { detectInvoicePrinter(context, 0); },
                testing::ThrowsMessage<Refusal>(testing::HasSubstr("發票連接埠未設定")));
    // Failed detections leave the check switched on.
    EXPECT_EQ(context.settings.get(pos::checkoutTestsInvoicePrinter), "1");
}

} // namespace kevra
