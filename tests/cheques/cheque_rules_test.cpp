/*
 * Checks the rules that change cheques or forbid changing them: the closing date, sending for
 * collection, clearing, and the split dates of the sign-off sheet. Cheque numbers may repeat, so
 * the rules that change cheques take row ids, and several tests store two cheques with one number
 * to prove it. Changes are judged from the stored rows, listed after the call.
 */
#include "cheques/reports/cheque_reports.h"
#include "cheques/rules/cheque_book.h"
#include "framework/printing/report_output.h"
#include "report/engine/document.h"
#include "schema/tables.h"
#include "shell/positions.h"
#include "support/engines.h"
#include "support/listed.h"
#include "support/refusal.h"

namespace kevra {

class ChequeRules : public EngineTest {
protected:
    // Returns the row as saved, whose id the tests pass on as a ticked row. An omitted account or
    // sending date stays blank.
    Row cheque(const QString& number, int state, QDate due, const QString& account = {}, QDate sent = {})
    {
        return database.save(Row(checkin::table, {{checkin::checkno, number},
                                                  {checkin::outchk, state},
                                                  {checkin::cashdate, due},
                                                  {checkin::accno, account},
                                                  {checkin::wdatadate, sent}}));
    }
    QString numbers(const Query& query) { return listed(database.rows(query), {checkin::checkno}); }

    Context context{scratch.folder()};
    Database& database = openData(context);
};
ON_BOTH_ENGINES(ChequeRules);

// The stored year is counted from 1911, whatever form the program shows dates in: 0113 is 2024 and
// 0098 is 2009. Either separator and leading spaces are accepted. Zeros, an empty text, month 13
// and 31 February give no date.
TEST_P(ChequeRules, TheClosingDateCountsItsYearFrom1911InEveryDateMode)
{
    const struct {
        const char* stored;
        QDate closing;
    } cases[] = {
        {"0113/12/31", {2024, 12, 31}},
        {"0098/12/31", {2009, 12, 31}},
        {"0098-02-28", {2009, 2, 28}},
        {"0000000000", {}},
        {"0098/13/01", {}},
        {"0098/02/31", {}},
        {"", {}},
        {"  98/12/31", {2009, 12, 31}},
    };
    // Each stored text is read under each of the four modes, so a reader that followed the display
    // setting would fail here.
    for (const char* mode : {"0", "1", "2", "3"}) {
        context.settings.set(pos::dateForm, mode);
        for (const auto& each : cases) {
            context.settings.set(pos::closingDate, each.stored);
            EXPECT_EQ(closingDate(context.settings), each.closing) << each.stored << " in mode " << mode;
        }
    }
}

TEST_P(ChequeRules, TheClosingDateLocksChequesOnOrBeforeIt)
{
    context.settings.set(pos::dateForm, "2");
    context.settings.set(pos::closingDate, "0098/12/31");
    // Gives the message of the refusal, or an empty text when the date is let through.
    const auto refusal = [&](QDate date, Guarded what) {
        return refusalOf([&] { guardClosingDate(context.settings, date, what); });
    };
    // The closing date itself is locked, although the message speaks of dates before it. The last
    // word of the message follows the action.
    EXPECT_EQ(refusal({2009, 12, 31}, Guarded::Edit), "日期小於關帳日(2009/12/31)無法修改");
    EXPECT_EQ(refusal({2009, 1, 1}, Guarded::Delete), "日期小於關帳日(2009/12/31)無法刪除");
    // A cheque without a date is refused as well.
    EXPECT_EQ(refusal({}, Guarded::Save), "日期小於關帳日(2009/12/31)無法存檔");
    EXPECT_EQ(refusal({2010, 1, 1}, Guarded::Save), "");

    // Without a closing date nothing is locked, so a date that was refused above now passes.
    context.settings.set(pos::closingDate, "");
    EXPECT_EQ(refusal({2009, 1, 1}, Guarded::Edit), "");
}

TEST_P(ChequeRules, StatesOutsideOneToThreeHaveNoCaption)
{
    const QStringList received{"", "未兌", "兌現", "退票", ""};
    const QStringList issued{"", "未兌", "兌現", "作廢", ""};
    // 0 and 4 lie just outside the valid states and must give an empty caption instead of reading
    // past the captions. State 3 reads differently for received and for issued cheques.
    for (int state = 0; state <= 4; ++state) {
        EXPECT_EQ(stateCaption(receivedCheques(), state), received[state]);
        EXPECT_EQ(stateCaption(issuedCheques(), state), issued[state]);
    }
}

// The offer depends on the blank account and sending date, not on the state: the bounced K2 and
// the cleared K3 are in. K4 has an account and K5 a date, and either one is enough to keep a
// cheque out.
TEST_P(ChequeRules, CollectionOffersChequesWithNeitherAccountNorDateAndStampsOnlyTheTickedRows)
{
    const QDate due(2024, 4, 1);
    const Row first = cheque("K1", Uncleared, due);
    cheque("K1", Uncleared, due);
    cheque("K2", Bounced, due);
    cheque("K3", Cleared, due);
    cheque("K4", Uncleared, due, "A1");
    cheque("K5", Uncleared, due, {}, due);
    EXPECT_EQ(numbers(unsentCheques()), "K1 | K1 | K2 | K3");

    // Two cheques share a number: only the ticked one is sent.
    sendForCollection(database, {first.id()}, "A2", QDate(2024, 3, 20));
    // Sending fills in the account and the date and leaves the state at 1.
    EXPECT_EQ(stored(database, {checkin::checkno, checkin::accno, checkin::wdatadate, checkin::outchk}),
              "K1 A2 2024-03-20 1 | K1   1 | K2   3 | K3   2 | K4 A1  1 | K5  2024-04-01 1");
    EXPECT_EQ(numbers(unsentCheques()), "K1 | K2 | K3");
}

// A cheque is due up to and including the given day, so K1 counts and K2, one day later, doesn't.
// K3 has no due date and is always among the due ones.
TEST_P(ChequeRules, ClearingTakesUnclearedChequesDueByTheDateAndClearsOnlyTheTickedRows)
{
    const Row due = cheque("K1", Uncleared, {2024, 3, 5});
    cheque("K1", Uncleared, {2024, 3, 5});
    cheque("K2", Uncleared, {2024, 3, 6});
    cheque("K3", Uncleared, {});
    cheque("K4", Bounced, {2024, 3, 1});
    cheque("K5", Cleared, {2024, 3, 1});
    EXPECT_EQ(numbers(dueCheques(receivedCheques(), {2024, 3, 5})), "K1 | K1 | K3");
    // With no day given, the undated cheque is all that remains.
    EXPECT_EQ(numbers(dueCheques(receivedCheques(), {})), "K3");

    clearCheques(database, receivedCheques(), {due.id()});
    // Clearing changes the state from 1 to 2 and keeps the due date. The other K1 is untouched.
    EXPECT_EQ(stored(database, {checkin::checkno, checkin::outchk, checkin::cashdate}),
              "K1 2 2024-03-05 | K1 1 2024-03-05 | K2 1 2024-03-06 | K3 1  | K4 3 2024-03-01 | K5 2 2024-03-01");
    // An empty selection must change nothing, not clear everything that is due.
    clearCheques(database, receivedCheques(), {});
    EXPECT_EQ(numbers(dueCheques(receivedCheques(), {2024, 3, 5})), "K1 | K3");
}

// These cheques have no due date, so they are due on whatever day is asked for. P2, in state 3, is
// not offered.
TEST_P(ChequeRules, IssuedChequesAreClearedTheSameWay)
{
    const Row kept = database.save(Row(checkout::table, {{checkout::checkno, "P1"}, {checkout::outchk, 1}}));
    const Row cleared = database.save(Row(checkout::table, {{checkout::checkno, "P1"}, {checkout::outchk, 1}}));
    database.save(Row(checkout::table, {{checkout::checkno, "P2"}, {checkout::outchk, 3}}));
    EXPECT_EQ(listed(database.rows(dueCheques(issuedCheques(), {2024, 1, 1})), {checkout::checkno}), "P1 | P1");
    clearCheques(database, issuedCheques(), {cleared.id()});
    EXPECT_EQ(stored(database, {checkout::checkno, checkout::outchk}), "P1 1 | P1 2 | P2 3");
    // Shows that the two rows are distinct although they share the number P1.
    EXPECT_NE(kept.id(), cleared.id());
}

// The issue date fills the first three fields and the due date the last three. This cheque has no
// due date, which gives 0000 00 00. Its supplier GONE isn't stored, so the name is blank, while
// the bank's name and number come from the account row.
TEST_P(ChequeRules, TheSignOffSheetSplitsDatesWithTheYearInFourDigitsInEveryFormat)
{
    using namespace cheque_reports;
    database.save(Row(account::table, {{account::accno, "A1"}, {account::accname, "一銀"}, {account::bkaccno, "123"}}));
    const Row issued = database.save(Row(checkout::table, {{checkout::checkno, "P1"},
                                                           {checkout::accno, "A1"},
                                                           {checkout::supno, "GONE"},
                                                           {checkout::datadate, QDate(2024, 3, 5)},
                                                           {checkout::amount, 1500}}));
    const Row criteria{{SheetForm, int(OnePerCheque)}};
    // The split year must read 2024 in each mode, even where dates are written in another form.
    for (const char* mode : {"0", "1", "2", "3"}) {
        context.settings.set(pos::dateForm, mode);
        const Report sheet = signOffSheet(context, criteria, issued);
        EXPECT_EQ(listed({sheet.values}, {textField("lcYear"), textField("lcMonth"), textField("lcDay"),
                                          textField("lcDYear"), textField("lcDMonth"), textField("lcDDay")}),
                  "2024 03 05 0000 00 00")
            << mode;
        EXPECT_EQ(listed({sheet.values}, {textField("lcSupname"), textField("lcAccname"), textField("lcBkaccno")}),
                  " 一銀 123");
        // Printed, the sheet writes its dates as every other date on the page.
        const QString issuedOn = formatDate(QDate(2024, 3, 5), context.settings.dateFormat());
        EXPECT_THAT(render(sheet, reportStyle(context)).pageText(0).toStdString(),
                    testing::HasSubstr(("開票日期\t" + issuedOn).toStdString()))
            << mode;
    }
}

} // namespace kevra
