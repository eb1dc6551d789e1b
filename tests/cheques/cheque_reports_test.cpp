/*
 * Checks the cheque lists against five cheques whose results can be worked out by hand. The
 * fixture stores the same five as received and as issued cheques, a test builds a criteria row and
 * runs a report, and the rows are compared as text, often with their total. The last tests render
 * the reports too, because blank figures and line breaks show on the printed page alone. A report
 * that finds nothing is expected to refuse with a message instead of coming back empty.
 */
#include "cheques/reports/cheque_reports.h"
#include "cheques/rules/cheque_book.h"
#include "driver/window.h"
#include "report/engine/document.h"
#include "schema/tables.h"
#include "support/engines.h"
#include "support/listed.h"
#include "support/printed_lines.h"
#include "support/refusal.h"

namespace kevra {

using namespace cheque_reports;

class ChequeReports : public EngineTest {
protected:
    ChequeReports()
    {
        // One code begins with the other, so that an account matched by prefix and one matched
        // whole give different lists.
        for (const char* code : {"A1", "A10"})
            database.save(Row(account::table, {{account::accno, code}, {account::accname, QString("帳戶") + code}}));
        database.save(Row(ctm::table, {{ctm::ctmno, "C1"}, {ctm::ctmname, "大同"}}));
        database.save(Row(ctm::table, {{ctm::ctmno, "C2"}, {ctm::ctmname, "永信"}}));
        // number, state, due, amount, customer, account; the expected clearing date is two days after the due date
        const std::tuple<const char*, int, QDate, int, const char*, const char*> cheques[] = {
            {"K1", 1, {2024, 3, 1}, 100, "C1", "A1"}, {"K2", 2, {2024, 3, 10}, 200, "C2", "A10"},
            {"K3", 3, {2024, 3, 20}, 400, "C1", ""},  {"K4", 2, {2024, 4, 5}, 800, "C2", "A1"},
            {"K5", 1, {2024, 3, 30}, 1600, "", "A1"},
        };
        for (const auto& [number, state, due, amount, customer, bank] : cheques) {
            database.save(Row(checkin::table, {{checkin::checkno, number},
                                               {checkin::outchk, state},
                                               {checkin::cashdate, due},
                                               {checkin::pcashdate, due.addDays(2)},
                                               {checkin::datadate, due.addDays(-30)},
                                               {checkin::amount, amount},
                                               {checkin::ctmno, customer},
                                               {checkin::accno, bank}}));
            // The customer's code serves as the supplier here. K5 therefore has a blank supplier,
            // and K3 a blank account, in both tables.
            database.save(Row(checkout::table, {{checkout::checkno, number},
                                                {checkout::outchk, state},
                                                {checkout::cashdate, due},
                                                {checkout::pcashdate, due.addDays(2)},
                                                {checkout::datadate, due.addDays(-30)},
                                                {checkout::amount, amount},
                                                {checkout::supno, customer},
                                                {checkout::accno, bank}}));
        }
    }

    // The period is March 2024. Customers run from C1 to C9, which shuts out a blank customer,
    // while the two blank supplier ends set no limit, so a blank supplier passes. Tests change
    // single fields of the returned row.
    Row criteria(int state, int basis = ByDueDate, const QString& account = {}) const
    {
        return Row{{FirstDay, QDate(2024, 3, 1)},
                   {LastDay, QDate(2024, 3, 31)},
                   {FirstCustomer, "C1"},
                   {LastCustomer, "C9"},
                   {FirstSupplier, ""},
                   {LastSupplier, ""},
                   {StateOption, state},
                   {DateBasis, basis},
                   {Account, account},
                   {AccountAnswered, false},
                   {SortOption, int(ByDueDate)}};
    }
    // Adds up the last of the fields, which must be numeric, and appends the sum: "K1 100 | K2 200
    // = 300". The amounts double from cheque to cheque, so each selection of the five has a total
    // of its own.
    static QString listedWithTotal(const Report& report, const std::vector<Column>& fields)
    {
        Decimal total;
        for (const Row& row : report.rows)
            total += row.value(fields.back()).number();
        return listed(report.rows, fields) + " = " + total.toString();
    }

    // Declared before database, whose initialiser opens the data through it.
    Context context{scratch.folder()};
    Database& database = openData(context);
};
ON_BOTH_ENGINES(ChequeReports);

TEST_P(ChequeReports, ThePeriodListsAgreeWithAHandCount)
{
    const auto received = [&](const Row& criteria) {
        return listedWithTotal(receivedOfPeriod(context, criteria), {checkin::checkno, checkin::amount});
    };
    // K5 has no customer, which lies below the range; K4 is due after the period.
    EXPECT_EQ(received(criteria(AnyState)), "K1 100 | K2 200 | K3 400 = 700");
    // The bounced K3 appears under AnyState but under neither of the two narrower choices.
    EXPECT_EQ(received(criteria(OnlyCleared)), "K2 200 = 200");
    EXPECT_EQ(received(criteria(OnlyUncleared)), "K1 100 = 100");
    // For received cheques the typed account is matched whole: K2, at A10, stays out.
    EXPECT_EQ(received(criteria(AnyState, ByDueDate, "A1")), "K1 100 = 100");
    // The one cheque at A10 is K2, and it is cleared, so nothing is left.
    EXPECT_EQ(refusalOf([&] { receivedOfPeriod(context, criteria(OnlyUncleared, ByDueDate, "A10")); }), "無此資料");

    // A typed account of the issued cheques keeps every account that begins with it.
    const auto issued = [&](const Row& criteria) {
        return listedWithTotal(issuedOfPeriod(context, criteria), {checkout::checkno, checkout::amount});
    };
    // K2 comes in through A10, and K5 although its supplier is blank. K4 is at A1 too but falls
    // due in April.
    EXPECT_EQ(issued(criteria(AnyState, ByDueDate, "A1")), "K1 100 | K2 200 | K5 1600 = 1900");
    // One that the search window answered keeps that account alone.
    EXPECT_EQ(issued(criteria(AnyState, ByDueDate, "A1").set(AccountAnswered, true)), "K1 100 | K5 1600 = 1700");
    EXPECT_EQ(issuedOfPeriod(context, criteria(AnyState)).values.value(textField("cType1")).text(), "依兌現日期");
}

// The date that selects and the date that sorts are separate criteria. The first half selects by
// the expected date, the second selects by the due date and sorts by the expected one.
TEST_P(ChequeReports, UnderTheExpectedClearingDateTheListsSelectByItAndPrintIt)
{
    Row wanted = criteria(AnyState, ByExpectedDate);
    wanted.set(FirstDay, QDate(2024, 3, 12));
    // K2 is due on 10 March, before the first day, but expected on the 12th, so it is in. Its
    // cashdate column then carries the expected date. K1, expected on the 3rd, drops out.
    const Report received = receivedOfPeriod(context, wanted);
    EXPECT_EQ(listed(received.rows, {checkin::checkno, checkin::cashdate}), "K2 2024-03-12 | K3 2024-03-22");

    // Selecting by the due date again, K2 shows 10 March.
    wanted.set(SortOption, int(ByExpectedDate)).set(DateBasis, int(ByDueDate)).set(FirstDay, QDate(2024, 3, 1));
    // With the last supplier left blank the range runs from C2 upwards. K4 also belongs to C2 but
    // is due after March.
    wanted.set(FirstSupplier, "C2");
    const Report issued = issuedOfPeriod(context, wanted);
    EXPECT_EQ(listed(issued.rows, {checkout::checkno, checkout::cashdate}), "K2 2024-03-10");
    // Sorting is the one criterion set to the expected date here, so this caption names the sort
    // order.
    EXPECT_EQ(issued.values.value(textField("cStore")).text(), "依預估兌現日期");
}

// K11 and C11 begin with K1 and C1, the upper ends of the ranges, and must be taken in. C2 lies
// beyond C1, so K2 stays out.
TEST_P(ChequeReports, ARangeUpToACodeTakesTheCodesThatBeginWithIt)
{
    database.save(Row(checkin::table,
                      {{checkin::checkno, "K11"}, {checkin::cashdate, QDate(2024, 3, 15)}, {checkin::ctmno, "C11"}}));
    database.save(
        Row(checkout::table,
            {{checkout::checkno, "K11"}, {checkout::cashdate, QDate(2024, 3, 15)}, {checkout::supno, "C11"}}));
    Row period = criteria(AnyState);
    period.set(LastCustomer, "C1").set(FirstSupplier, "C1").set(LastSupplier, "C1");
    const Row numbers{{FirstCheque, "K1"}, {LastCheque, "K1"}, {SheetForm, int(OnePerCheque)}};
    // This form is given no single cheque and takes its rows from the range of numbers.
    const Row twoToAPage = Row(numbers).set(SheetForm, int(TwoToAPage));
    const std::pair<QString, QString> lists[] = {
        {listed(receivedOfPeriod(context, period).rows, {checkin::checkno, checkin::ctmno}), "K1 C1 | K11 C11 | K3 C1"},
        {listed(issuedOfPeriod(context, period).rows, {checkout::checkno, checkout::supno}), "K1 C1 | K11 C11 | K3 C1"},
        {listed(chequesToSign(database, numbers), {checkout::checkno}), "K1 | K11"},
        {listed(signOffSheet(context, twoToAPage, {}).rows, {checkout::checkno}), "K1 | K11"},
    };
    for (const auto& [got, expected] : lists)
        EXPECT_EQ(got, expected);
}

// K3 is bounced and is missing from each list, although it is due within the dates. K5 is listed
// here even without a customer, unlike in the period list.
TEST_P(ChequeReports, TheAgeingListTakesChequesDueFromItsDateAndNeverTheBounced)
{
    const auto aged = [&](int kind, QDate from) {
        return listedWithTotal(receivedByAge(context, Row{{StartDate, from}, {DateBasis, kind}}),
                               {checkin::checkno, checkin::amount});
    };
    // The start date itself counts, since K2 is due on that very day.
    EXPECT_EQ(aged(AgeBoth, {2024, 3, 10}), "K2 200 | K5 1600 | K4 800 = 2600");
    EXPECT_EQ(aged(AgeCleared, {2024, 3, 10}), "K2 200 | K4 800 = 1000");
    // Without a start date there is no lower limit, which brings in K1: 2600 and 100 make 2700.
    EXPECT_EQ(aged(AgeBoth, {}), "K1 100 | K2 200 | K5 1600 | K4 800 = 2700");
    // K4 is the one cheque due from 1 April on, and it is cleared. Kind 2 leaves it out, so the
    // report refuses.
    EXPECT_EQ(refusalOf([&] {
                  receivedByAge(context, Row{{StartDate, QDate(2024, 4, 1)}, {DateBasis, 2}});
              }),
              "無此期間資料");
}

// The three cheques fall due within 26 days of the start date, so their 2,600 stands in one band
// and again as the sum. A zero printed for an empty band would add a figure to the line and break
// the match.
TEST_P(ChequeReports, TheAgeingListsTotalLeavesEmptyBandsBlankAsItsRowsDo)
{
    const Row wanted{{StartDate, QDate(2024, 3, 10)}, {DateBasis, int(AgeBoth)}};
    Report aged = receivedByAge(context, wanted);
    // The criteria reach the layout as the report window hands them on.
    aged.values.put(StartDate, wanted[StartDate]).put(DateBasis, wanted[DateBasis]);
    EXPECT_THAT(render(aged, {}).pageText(0).toStdString(), testing::HasSubstr("總計（共 3 筆）\t2,600\t2,600\n"));
}

// The account and the bank printed come from the values handed over, not from the cheque: K1 has
// the account A1 in both cases. Blank values must not turn into the word for "all".
TEST_P(ChequeReports, TheCollectionListShowsTheScreensAccountAsItStandsBlankOrNot)
{
    const auto printed = [&](const QString& account, const QString& bank) {
        const RowId cheque = database.find(checkin::checkno, "K1")->id();
        const Report list{
            "rpckcasha", database.rows(collectionList({cheque})),
            Row{{textField("lcAccno"), account}, {textField("lcBankname"), bank}, {dateField("ldWdatadate"), QDate()}}};
        return render(list, {}).pageText(0).toStdString();
    };
    EXPECT_THAT(printed("A1", "帳戶A1"), testing::HasSubstr("託收帳號\tA1\t銀行名稱\t帳戶A1"));
    EXPECT_THAT(printed("", ""), testing::Not(testing::HasSubstr("全部")));
}

// Long names are stored for the customers, the account and the paying banks, and then three
// reports are rendered. A name may wrap if its lines come out even, but the names given beside
// each report must fit on one line.
TEST_P(ChequeReports, NamesStandWholeOrBreakIntoEvenLines)
{
    const QString railway = "台灣高速鐵路股份有限公司";
    const QString institute = "財團法人台灣營建研究院附設營建職業訓練中心台北分處";
    const QString bank = "兆豐國際商業銀行台北復興分行";
    database.save(Row(ctm::table, {{ctm::ctmno, "C00001"}, {ctm::ctmname, railway}}));
    database.save(Row(ctm::table, {{ctm::ctmno, "C00002"}, {ctm::ctmname, institute}}));
    database.update(account::accno == "A1", {{account::accname, bank}});
    database.update(checkin::checkno == "K1", {{checkin::ctmno, "C00001"}, {checkin::paybank, bank}});
    database.update(checkin::checkno == "K2", {{checkin::ctmno, "C00002"}, {checkin::paybank, bank + "營業部"}});

    Row period = criteria(AnyState);
    // C00001 and C00002 sort below C1, the usual lower end, so the range has to begin earlier.
    period.set(FirstCustomer, "C0");
    Report collection{"rpckcasha",
                      database.rows(collectionList(
                          {database.find(checkin::checkno, "K1")->id(), database.find(checkin::checkno, "K2")->id()})),
                      Row{{textField("lcAccno"), "A1"},
                          {textField("lcBankname"), bank},
                          {dateField("ldWdatadate"), QDate(2024, 3, 5)}}};
    const Row ageing{{StartDate, QDate(2024, 3, 1)}, {DateBasis, int(AgeBoth)}};
    // The criteria reach the layouts as the report windows hand them on.
    const auto withCriteria = [](Report report, const Row& criteria) {
        for (const Column& criterion : criteria.columns())
            report.values.put(criterion, criteria.value(criterion));
        return report;
    };
    // The ageing and period lists print the account's code before the bank's name, so there the
    // text looked for starts with "A1 ".
    const std::pair<Report, QStringList> lists[] = {
        {collection, {bank}},
        {withCriteria(receivedOfPeriod(context, period), period), {"A1 " + bank}},
        {withCriteria(receivedByAge(context, ageing), ageing), {"A1 " + bank}},
    };
    for (const auto& [list, whole] : lists) {
        // Names the layout in a failure, as the three reports go through the same checks.
        SCOPED_TRACE(list.layout.toStdString());
        const Document printed = render(list, {});
        saveShot(printed.pageImage(0, 96), list.layout);
        const Page& page = printed.page(0);
        EXPECT_THAT(unevenlyBroken(page), testing::IsEmpty());
        for (const QString& name : whole) {
            // Compares the text as it was before wrapping. A name that was broken is thus still
            // found, and fails on its number of lines instead of as missing.
            const auto found = std::ranges::find(page.texts, name, &PlacedText::unwrapped);
            // This has to stop the test, because the iterator is dereferenced next.
            ASSERT_NE(found, page.texts.end()) << name.toStdString();
            EXPECT_EQ(found->lines().size(), 1) << found->text.toStdString();
        }
    }
}

} // namespace kevra
