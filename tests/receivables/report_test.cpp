/*
 * Checks the receivables reports against small sets of contracts, instalments and receipts whose
 * totals can be worked out by hand. The fixture fills the criteria with March 2024 and blank
 * codes; a test then stores its rows, changes the criteria where it needs to and compares the
 * result with one string, rows parted by bars and columns by spaces. Row order is therefore part
 * of what is checked. The criteria are shared by all steps of a test, so a later step still runs
 * under the choices made by an earlier one.
 */
#include "fixtures.h"
#include "receivables/reports/billing_statement.h"
#include "receivables/reports/instalment_reports.h"
#include "receivables/reports/receivable_reports.h"
#include "receivables/reports/report_criteria.h"

namespace kevra {
namespace {

using namespace criterion;

const QDate March1(2024, 3, 1);
const QDate March31(2024, 3, 31);

class ReportRowsTest : public ReceivablesTest {
protected:
    ReportRowsTest()
    {
        // Both ends of each range are filled, so the dates of a test's rows alone decide what
        // falls inside. A test that needs an open end clears it itself.
        for (const DateRange& period : {documentDays, lendingDates, billedDays, instalmentDays})
            criteria.put(period.first, March1).put(period.last, March31);
        for (const auto& code :
             {customers.first, customers.last, staffMember, department, documentKind, invoices.first, invoices.last})
            criteria.put(code, "");
    }

    // Serves the reports that are a plain function from criteria to a query; those that also need
    // the context and answer with a Report are called directly.
    QString listedBy(Query (*report)(const Row&), const std::vector<Column>& fields)
    {
        return listed(database.rows(report(criteria)), fields);
    }

    Row criteria;
};
ON_BOTH_ENGINES(ReportRowsTest);

TEST_P(ReportRowsTest, TheStatementCountsEachOpenContractOnceInTheHomeCurrency)
{
    // Dated the day before the period, R5 is carried forward in one closing row: 100.5 at rate 31
    // is 3115.5, shown as 3116. lnPredebt takes off the 50 paid before converting: 50.5 * 31 =
    // 1565.5, so 1566.
    addContract(database, "R5", "C1", 100.5_d,
                {{rent::datadate, QDate(2024, 2, 29)}, {rent::exrate, 31}, {rent::moneypay, 50}});
    addContract(database, "R4", "C1", 1000, {{rent::tax, 50}, {rent::tamount, 1050}, {rent::discount, 30}});
    // A second line puts R4 on two rows. Its total of 1050 stands on the last of them and the
    // other shows 0, so adding up the column counts the contract once.
    database.save(Row(rentitem::table, {{rentitem::tradeno, "R4"}, {rentitem::line_no, 2}, {rentitem::goodno, "B"}}));
    // Overpaid by 2 and dated on the last day, R3 is still open and still inside the period. Its
    // row shows the 10 as stored, while the sums take it at rate 2.
    addContract(database, "R3", "C1", 10, {{rent::datadate, March31}, {rent::moneypay, 12}, {rent::exrate, 2}});
    addContract(database, "PAID", "C1", 70, {{rent::moneypay, 70}});
    addContract(database, "OTHER", "C10", 70);
    const Row customer(ctm::table, {{ctm::ctmno, "C1"}});

    const Report report = billingStatement(context, criteria, customer);
    EXPECT_EQ(listed(report.rows, {rent::tradeno, rentitem::goodno, rent::tamount}),
              "R3 A 10 | R4 A 0 | R4 B 1050 | 上期未收  3116");
    // lnAmount is 1000 + 10 * 2 = 1020, and lnTotpay is R4's discount of 30 plus 12 * 2, so 54.
    // With the tax of 50, lnPredent is 1020 + 50 - 54 = 1016; without it, lnPredent2 is 966.
    EXPECT_EQ(listed({report.values}, {numberField("lnPredebt"), numberField("lnPredent"), numberField("lnPredent2"),
                                       numberField("lnAmount"), numberField("lnTax"), numberField("lnTotpay")}),
              "1566 1016 966 1020 50 54");

    // With no first day nothing can be earlier, so R5 becomes an ordinary row and the
    // carried-forward row goes. R4 now also comes before R3.
    criteria.set(billedDays.first, {});
    EXPECT_EQ(listed(billingStatement(context, criteria, customer).rows, {rent::tradeno}), "R5 | R4 | R4 | R3");
}

TEST_P(ReportRowsTest, ContractListsGoByDepositBalanceAndTheChosenDate)
{
    addContract(database, "R1", "C2", 100, {{rent::salesno, "E10"}, {rent::moneypay, 100}});
    addContract(database, "R2", "C1", 100, {{rent::salesno, "E2"}, {rent::erdate, March31}, {rent::moneypay, 120}});
    addContract(database, "R3", "C1", 100, {{rent::grtno, "G1"}});
    // The balance only has to differ from zero: R1 is paid in full and drops out, while R2,
    // overpaid by 20, stays.
    EXPECT_EQ(listedBy(contractsWithBalance, {rent::tradeno}), "R2 | R3");

    // Only R2 has an erdate in March. R3 is missing from both deposit lists because it names a
    // deposit in grtno.
    criteria.put(contractDate, int(ContractDate::RentalEnd));
    EXPECT_EQ(listedBy(contractsWithoutDeposit, {rent::tradeno}), "R2");
    criteria.put(contractDate, int(ContractDate::Ordered));
    EXPECT_EQ(listedBy(contractsWithoutDeposit, {rent::tradeno}), "R2 | R1");
    // The staff code matches by its beginning: E1 finds the E10 of R1 but not the E2 of R2.
    criteria.set(staffMember, "E1");
    EXPECT_EQ(listedBy(contractsWithoutDeposit, {rent::tradeno}), "R1");
}

TEST_P(ReportRowsTest, ARangeTakesTheCodesThatBeginWithItsEnd)
{
    // One code serves as contract, customer, receipt and invoice number, so the same expected
    // string fits both reports below.
    for (const char* customer : {"C1", "C10", "C2", "C3", "C30", "D"}) {
        addContract(database, customer, customer, 10);
        database.save(Row(recashtrd::table, {{recashtrd::cashino, customer}, {recashtrd::recpno, customer}}));
        database.save(Row(recashin::table,
                          {{recashin::cashino, customer}, {recashin::ctmno, customer}, {recashin::datadate, March1}}));
    }
    // A code is in range when it is not below first and is either not above last or begins with
    // it. So C2 to C3 takes in C30, and C10 to C2 leaves out C3. A blank end is open, and D to C3
    // finds nothing.
    const struct {
        QString first, last, expected;
    } ranges[] = {
        {"C1", "C1", "C1 | C10"},  {"C2", "C3", "C2 | C3 | C30"},
        {"", "C1", "C1 | C10"},    {"C10", "", "C10 | C2 | C3 | C30 | D"},
        {"C10", "C2", "C10 | C2"}, {"", "", "C1 | C10 | C2 | C3 | C30 | D"},
        {"C30", "C3", "C30"},      {"D", "C3", ""},
    };
    criteria.put(writeOffOrder, int(WriteOffOrder::Invoice));
    for (const auto& [first, last, expected] : ranges) {
        const std::string range = (first + "~" + last).toStdString();
        criteria.set(customers.first, first).set(customers.last, last);
        EXPECT_EQ(listedBy(contractsWithBalance, {rent::ctmno}), expected) << range;
        // The customer range has to be cleared before the invoice range is tried, or both would
        // narrow the write-offs.
        criteria.set(customers.first, "").set(customers.last, "");
        criteria.set(invoices.first, first).set(invoices.last, last);
        EXPECT_EQ(listed(instalmentWriteOffs(context, criteria).rows, {recashtrd::recpno}), expected) << range;
        criteria.set(invoices.first, "").set(invoices.last, "");
    }
}

TEST_P(ReportRowsTest, InstalmentsFallBeforeInOrAfterThePeriod)
{
    // Instalments 1 and 4 lie one day outside the period and 2 and 3 on its first and last day,
    // which shows that both ends belong to it.
    const Row contract = addContract(database, "R1", "C1", 1500);
    database.save(addInstalment(database, contract, 1, 100, March1.addDays(-1)).set(rentitemd::moneypay, 40));
    database.save(addInstalment(database, contract, 2, 200, March1).set(rentitemd::moneypay, 200));
    database.save(addInstalment(database, contract, 3, 400, March31).set(rentitemd::moneypay, 0.1_d));
    addInstalment(database, contract, 4, 800, March31.addDays(1));
    addInstalment(database, addContract(database, "R2", "C2", 5), 1, 5, March1.addDays(-1));

    const Rows totals = instalmentTotals(context, criteria).rows;
    // For C1, 100 - 40 leaves 60 from before. In the period the paid instalment 2 is left out, so
    // 400 is due and 399.9 open. The 800 due later is shown but not added to the last figure, 60 +
    // 399.9 = 459.9.
    EXPECT_EQ(listed(totals, totals.at(0).columns()), "C1  60 400 399.9 800 800 459.9 | C2  5 0 0 0 0 5");
    criteria.put(instalmentState, int(InstalmentState::Paid));
    EXPECT_EQ(listed(instalmentsOfPeriod(context, criteria).rows, {rentitemd::paynum}), "2");

    // C2 owes only an instalment from before the period, which is not enough to be listed here.
    const Rows customers = database.rows(customersWithInstalmentsDue(criteria));
    ASSERT_EQ(listed(customers, {rentitemd::ctmno}), "C1");
    // listsEarlier brings in instalment 1. The criteria still ask for paid instalments, yet the
    // statement lists the open ones.
    const Report statement = instalmentStatement(context, criteria.put(listsEarlier, true), customers[0]);
    EXPECT_EQ(listed(statement.rows, {rentitemd::paynum, rent::tamount}), "1 1500 | 3 1500");
    EXPECT_EQ(listed({statement.values}, {numberField("lnPredebt"), numberField("lnPredent")}), "60 399.9");
}

TEST_P(ReportRowsTest, WriteOffsFindTheirReceiptByTheBeginningOfItsNumber)
{
    addInstalment(database, addContract(database, "R1", "C1", 100), 1, 100);
    // The write-off row gets no date of its own, so the date of its receipt decides whether it
    // falls in the period.
    const auto pay = [&](const QString& receipt, QDate date, int instalment, const QString& invoice) {
        database.save(Row(recashin::table, {{recashin::cashino, receipt}, {recashin::datadate, date}}));
        database.save(Row(recashtrd::table, {{recashtrd::cashino, receipt},
                                             {recashtrd::tradeno, "R1"},
                                             {recashtrd::pkno, instalment},
                                             {recashtrd::recpno, invoice}}));
    };
    pay("LONG-NUMBER-1", March1, 1, "ZZ1");
    // R1 has no instalment 9, so the write-off is still listed, with a blank number and an amount
    // of 0.
    pay("A", March31, 9, "AA1");
    pay("A2", March31.addDays(1), 1, "AA2");
    pay("台北門市收款1", March1, 1, "ZZ2");
    // LONG-NUM is also the beginning of LONG-NUMBER-1, whose date is in March. ZZ3 must stay out
    // all the same, because its own receipt is dated 1 April.
    pay("LONG-NUM", March31.addDays(1), 1, "ZZ3");
    criteria.put(writeOffOrder, int(WriteOffOrder::Invoice));
    EXPECT_EQ(
        listed(instalmentWriteOffs(context, criteria).rows, {recashtrd::recpno, rentitemd::paynum, rentitemd::pamount}),
        "AA1  0 | ZZ1 1 100 | ZZ2 1 100");
}

} // namespace
} // namespace kevra
