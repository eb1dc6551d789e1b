/*
 * Runs the report functions over one set of March books and compares their rows, written out as
 * text, with expected figures. A test hands expect() a function, the fields to show and a list of
 * cases; each case changes a few of the criteria that everyRental() sets, and the result or the
 * refusal becomes one string. Tests that need special data add it to the fixture's context first,
 * and the calls that follow in the same test see it too. Later tests check rounding, grouping,
 * ranking, master fields and customer balances.
 */
#include "purchasing/rules/purchase_posting.h"
#include "rental/rules/rental_settings.h"
#include "reports/march.h"
#include "reports/reports/criteria.h"
#include "reports/reports/first_rows.h"
#include "reports/reports/lending_reports.h"
#include "reports/reports/purchase_statistics.h"
#include "reports/reports/rental_statistics.h"
#include "reports/reports/stock_reports.h"
#include "reports/rules/customer_balances.h"
#include "reports/rules/master_fields.h"
#include "support/books.h"
#include "support/engines.h"
#include "support/listed.h"

namespace kevra {

using namespace criterion;

namespace {

using Function = Report (*)(Context&, const Row&);

struct Case {
    // Holds just the criteria that differ from everyRental(); an empty row runs the report with
    // those defaults.
    Row criteria;
    /// The rows, then the named values; or the refusal.
    QString expected;
};

// Sets a value for every criterion the cases rely on. A blank code or null date leaves its end of
// the range open, but date ranges end on 31 March, so a case about a later date has to move the
// end itself.
Row everyRental()
{
    Row criteria;
    for (const CodeRange& range : {items, customers, staff, suppliers, months, stockItems, stores})
        criteria.put(range.first, "").put(range.last, "");
    for (const DateRange& range : {period, lendingDates, rentalStarts})
        criteria.put(range.first, QDate()).put(range.last, march(31));
    for (const ClassBoxes& boxes : {classes, stockClasses})
        criteria.put(boxes.top, "").put(boxes.middle, "").put(boxes.sub, "");
    // These criteria differ in type, so each takes the empty value of its own column, which
    // selects nothing in particular.
    for (const Column& blank : std::vector<Column>{store, staffMember, department, documentKind, openLinesOnly,
                                                   withReturns, withoutSubtotals, allColumns})
        criteria.put(blank, blank.empty());
    for (const Column& option :
         {dataType, purchasePeriod, unitCost, printsZeroStock, printsDiscontinued, storeRowsLeftOut})
        criteria.put(option, 1);
    return criteria;
}

// Columns with numbers are named as text fields too: the field serves to find the value by its
// name.
std::vector<Column> named(const std::vector<const char*>& names)
{
    std::vector<Column> columns;
    for (const char* name : names)
        columns.push_back(textField(name));
    return columns;
}

class Figures : public EngineTest {
protected:
    // The context is declared further down but is ready here, since members are built before the
    // constructor body runs. The data has to be opened before the business is booked into it.
    Figures()
    {
        openData(context);
        doMarchBusiness(context);
    }

    void expect(Function function, const std::vector<const char*>& fields, const std::vector<Case>& cases,
                const std::vector<const char*>& values = {})
    {
        for (const auto& [criteria, expected] : cases) {
            QString found;
            try {
                // copy() lays the columns of the case over the defaults, so a column the case
                // names wins and the others stay.
                const Report report = function(context, everyRental().copy(criteria, criteria.columns()));
                found = listed(report.rows, named(fields));
                // The named values follow the rows after " = ". A report without rows but with two
                // zero totals therefore reads " = 0 0", which differs from a refusal.
                if (!values.empty())
                    found += " = " + listed({report.values}, named(values));
            } catch (const Refusal& refusal) {
                // The exclamation mark tells a refusal of tone Stop from a milder one with the
                // same message.
                found = refusal.message() + (refusal.tone() == Refusal::Tone::Stop ? "!" : "");
            }
            EXPECT_EQ(found, expected);
        }
    }

    // Has to come before the reports it is meant for, which read the setting from the context as
    // they run.
    void includeTax() { context.settings.set(pos::statisticsIncludeTax, "1"); }

    Context context{scratch.folder()};
};

TEST_P(Figures, Stock)
{
    EXPECT_TRUE(booksBalance(context.db()));
    // A's 4 is the 7 of 總倉 and the -3 of 南倉 that pdgqty lists below. Option 2 drops Z for its zero
    // stock and B as discontinued. An upper end of A still takes A1, which begins with it. If rows
    // are selected and then all dropped, as with Z, the report comes empty with zero totals; if no
    // row is selected, it refuses.
    expect(pgqty, {"goodno", "quantity"},
           {{{}, "A 4 | A1 17 | B 4 | Z 0 = 575.2 477"},
            {{{printsZeroStock, 2}, {printsDiscontinued, 2}}, "A 4 | A1 17 = 200 170"},
            {{{stockItems.last, "A"}}, "A 4 | A1 17 = 200 170"},
            {{{stockClasses.top, " T1"}, {stockClasses.middle, "M2"}}, "A1 17 = 100 50"},
            {{{stockItems.first, "Z"}, {printsZeroStock, 2}}, " = 0 0"},
            {{{stockClasses.sub, "X"}}, "無此資料!"}},
           {"nTotcost", "nTotprice"});
    // The row is saved without a quantity, which counts as 0: pdgqty omits it while
    // storeRowsLeftOut is 1 and lists Z 總倉 0 at 2.
    context.db().save(Row(dgoods::table, {{dgoods::goodno, "Z"}, {dgoods::stno, "W1"}}));
    expect(pdgqty, {"goodno", "stname", "quantity"},
           {{{}, "A 總倉 7 | A 南倉 -3 | A1 南倉 17 | B 總倉 4"},
            {{{storeRowsLeftOut, 2}, {stores.last, "W1"}}, "A 總倉 7 | Z 總倉 0"},
            {{{stockClasses.top, "T1"}}, "A 總倉 7 | A 南倉 -3"},
            {{{stores.first, "W3"}}, "無此資料!"}});
    // Items without a rental in the period stay in the report with 0. The discontinued B alone
    // gives an empty report, not a refusal, because it was selected before it was dropped.
    expect(pregqty, {"goodno", "tqty"},
           {{{}, "A 10 | A1 2 | B 0 | Z 0"},
            {{{rentalStarts.first, march(6)}, {rentalStarts.last, march(9)}, {dataType, 3}}, "A 5 | A1 0 | B 1 | Z 0"},
            {{{stockItems.first, "B"}, {stockItems.last, "B"}, {printsDiscontinued, 2}}, ""},
            {{{stockClasses.top, "X"}}, "無此資料!"}});
}

TEST_P(Figures, Lending)
{
    // A's 8 is 5 lent on O1 and 3 on O2, with 2 returned. openLinesOnly drops A1, whose 2 are all
    // back, and dataType 3 adds B. Codes compare as text, so C12 comes before C2 and a range from
    // C2 holds no loan.
    expect(pgdrtoutp, {"goodno", "tradeqty", "retqty"},
           {{{}, "A 8 2 | A1 2 2"},
            {{{openLinesOnly, true}, {dataType, 3}}, "A 8 2 | B 1 0"},
            {{{store, "W2"}, {classes.top, "T1"}}, "A 3 0 | A1 2 2"},
            {{{store, " W2 "}, {classes.top, "T1"}}, "A 3 0 | A1 2 2"},
            {{{classes.middle, "M1"}, {period.last, march(5)}}, "A 5 2"},
            {{{customers.first, "C2"}}, "無資料"}});
    // The period meets another date here than in pgdrtoutp: O2 counts there within March, but here
    // it appears once the end moves to 30 April. nqty is what is still out, 5 - 2 = 3 for O1.
    expect(pgrtoutp, {"tradeno", "rtradeno2", "goodname", "nqty"},
           {{{}, "O1 R1 電動鑽孔機 3"},
            {{{dataType, 2}}, "O3 R4 柴油發電機 1"},
            {{{period.last, QDate(2024, 4, 30)}, {documentKind, "K2"}, {staffMember, "E12"}}, "O2 R2 電動鑽孔機 3"},
            {{{period.first, march(11)}}, "無資料"},
            // A staff member or a kind also takes the codes that begin with it: E1 takes E12, K both K1 and K2.
            {{{period.last, QDate(2024, 4, 30)}, {staffMember, "E1"}}, "O1 R1 電動鑽孔機 3 | O2 R2 電動鑽孔機 3"},
            {{{period.last, QDate(2024, 4, 30)}, {documentKind, "K"}}, "O1 R1 電動鑽孔機 3 | O2 R2 電動鑽孔機 3"},
            {{{period.last, QDate(2024, 4, 30)}, {documentKind, "K1"}}, "O1 R1 電動鑽孔機 3"}});
    // nqty is tradeqty less retqty, 8 - 2 = 6 for A. A1 stays in the report although nothing of it
    // is out.
    expect(prtoutptot1, {"goodno", "tradeqty", "retqty", "nqty"},
           {{{}, "A 8 2 6 | A1 2 2 0"},
            {{{department, "D2"}}, "A 3 0 3"},
            // A code is typed with blanks around it at times.
            {{{department, " D2 "}}, "A 3 0 3"},
            {{{lendingDates.last, march(2)}}, "無資料"},
            // Kind, staff member and department also take the codes that begin with them.
            {{{documentKind, "K"}}, "A 8 2 6 | A1 2 2 0"},
            {{{department, "D"}}, "A 8 2 6 | A1 2 2 0"},
            {{{documentKind, "K2"}}, "A 3 0 3"},
            {{{staffMember, "E1"}}, "A 8 2 6 | A1 2 2 0"}});
    // The same lines summed by customer: C1 has 5 of A and 2 of A1, with 2 of each returned, so 7
    // - 4 = 3. From A1 on and with dataType 3, the 2 of A1 and 1 of B make 3.
    expect(prtoutptot2, {"ctmno", "tradeqty", "retqty", "nqty"},
           {{{}, "C1 7 4 3 | C12 3 0 3"},
            {{{dataType, 3}, {items.first, "A1"}}, "C1 3 2 1"},
            {{{department, " D2 "}, {staffMember, " E12 "}, {documentKind, " K2 "}}, "C12 3 0 3"}});
}

TEST_P(Figures, RentalAmountsWithoutTax)
{
    // An item rented by day and by month keeps a row for each unit, as such quantities do not add
    // up. baprice is the amount over the quantity, rounded: 850 / 9.5 = 89.47 gives 89. The totals
    // are 9.5 + 1 + 2 = 12.5 and 850 + 10 + 100 = 960. A department must match in full here, so D
    // finds nothing.
    expect(pgrttotc, {"goodno", "unitp", "rentqty", "saleprice", "baprice"},
           {{{}, "A 天 9.5 850 89 | A 月 1 10 10 | A1 月 2 100 50 = 12.5 960"},
            {{{staffMember, "E1"}, {customers.last, "C1"}}, "A 天 4.5 450 100 | A1 月 2 100 50 = 6.5 550"},
            {{{staffMember, " E1 "}, {customers.last, "C1"}}, "A 天 4.5 450 100 | A1 月 2 100 50 = 6.5 550"},
            {{{department, " D2 "}}, "A 天 3 100 33 | A 月 1 10 10 = 4 110"},
            {{{dataType, 2}}, "B 台 1 1000 1000 = 1 1000"},
            {{{department, "D"}}, "無此資料!"}},
           {"nTotqty", "nTotamo"});
    // The rows run from the largest amount down, and no is the rank. dataType 1 leaves out the
    // contract with 1000 for B, 2 takes it alone and 3 takes both kinds, which gives C1 550 + 1000
    // = 1550.
    expect(prenttot, {"no", "ctmno", "tamount"},
           {{{}, "1 C1 550 | 2 C2 300 | 3 C12 110"},
            {{{dataType, 3}, {staffMember, "E1"}, {customers.last, "C1"}}, "1 C1 1550 | 2 C12 110"},
            {{{documentKind, "K2"}}, "1 C12 110"},
            {{{period.last, march(1)}}, "查無資料"},
            // Kind, staff member and department also take the codes that begin with them.
            {{{staffMember, "E12"}}, "1 C12 110"},
            {{{documentKind, "K"}}, "1 C1 550 | 2 C12 110"},
            {{{department, "D"}}, "1 C1 550 | 2 C2 300 | 3 C12 110"},
            {{{department, "D2"}}, "1 C12 110"}});
    // A row stands for a pair of staff member and customer. E12's rentals belong to D2, so E12
    // together with D1 selects nothing.
    expect(prentstot, {"salesname", "ctmno", "tradeqty", "saleprice"},
           {{{}, "林美玲 C1 7 550 | 林美玲 C2 1 300 | 陳建宏 C12 4 110"},
            {{{staff.first, "E12"}, {department, "D1"}}, "查無資料"},
            {{{department, " D2 "}}, "陳建宏 C12 4 110"}});
    // The period meets a date that for E12's contract lies after March: its 110 is missing by
    // default, even when D2 is asked for, and appears once the end moves to 30 April. Starting on
    // 4 March drops C1's 550 and leaves E1 with 300. E12 has no area, hence the two blanks.
    expect(
        psaresult, {"salesno", "areaname", "rentqty", "tamount"},
        {{{}, "E1 北區 8.5 850 = 8.5 850"},
         {{{period.first, march(4)}, {period.last, QDate(2024, 4, 30)}}, "E1 北區 2 300 | E12  4 110 = 6 410"},
         {{{department, "D2"}}, "無資料"},
         {{{period.first, march(4)}, {period.last, QDate(2024, 4, 30)}, {department, " D2 "}}, "E12  4 110 = 4 110"}},
        {"nTotqty", "nTotamo"});
    // Units are not kept apart here, so A has 9.5 + 1 = 10.5 and 850 + 10 = 860. tcost is the
    // quantity times a unit cost that unitCost chooses: for A, 10.5 x 40 = 420 at 1 and 6.5 x 100
    // = 650 at 2.
    expect(pprofit, {"goodno", "rentqty", "saleprice", "tcost"},
           {{{}, "A 10.5 860 420 | A1 2 100 20"},
            {{{unitCost, 2}, {staffMember, "E1"}}, "A 6.5 750 650 | A1 2 100 200"},
            {{{unitCost, 2}, {staffMember, " E1 "}}, "A 6.5 750 650 | A1 2 100 200"},
            {{{department, " D2 "}}, "A 4 110 160"},
            {{{items.first, "B"}}, "無此資料!"},
            // Dropped rows are those whose department is not the whole code.
            {{{department, "D"}}, "無此資料!"}});
}

TEST_P(Figures, NoCostReachesAUserWhoMayNotSeeThem)
{
    context.settings.set(pos::loginCheck, "1");
    const Row oneItem{{stockItems.first, "A1"}, {stockItems.last, "A1"}};
    // The stock reports still run and show costs as 0, while the total price of 50 stays. pprofit,
    // whose point is the cost, is refused as a whole, in a tone other than Stop.
    expect(pgqty, {"goodno", "cost", "scost"}, {{oneItem, "A1 0 0 = 0 50"}}, {"nTotcost", "nTotprice"});
    expect(pregqty, {"goodno", "cost", "scost"}, {{oneItem, "A1 0 0"}});
    expect(pprofit, {"tcost"}, {{{}, "使用權限不足,不可使用此功能"}});
}

TEST_P(Figures, RentalAmountsWithTax)
{
    includeTax();
    expect(pprofit, {"goodno", "saleprice"}, {{{{dataType, 3}}, "A 888 | A1 105 | B 1050"}});
    // With 5% tax taken out, 578 / 1.05 = 550.48 and 115 / 1.05 = 109.52 give the 550 and 110 of
    // the test without tax. C2's 300 carries no tax and is the same in both.
    expect(prenttot, {"ctmno", "tamount"}, {{{}, "C1 578 | C2 300 | C12 115"}});
}

TEST_P(Figures, OddLines)
{
    const auto line = [](const char* contract, int quantity) {
        return Row(rentitem::table, {{rentitem::tradeno, contract},
                                     {rentitem::goodno, "X"},
                                     {rentitem::rentqty, quantity},
                                     {rentitem::saleprice, 10}});
    };
    // Three equal lines are each rounded up from 9.52; a line without a contract does not count; X is not on file.
    context.db().insert({line("R2", 1), line("R2", 1), line("R2", 1), line("R1", -3), line("R9", 1)});
    // A1 now has a second master row; the reports must go on showing the first name and must not
    // count the item's lines twice.
    context.db().save(Row(goods::table, {{goods::goodno, "A1"}, {goods::goodname, "重複"}}));
    // X comes to 1 + 1 + 1 - 3 = 0 pieces and 30 - 30 = 0 in amount. The average price of a zero
    // quantity is given as 0 instead of being divided, and the missing master row leaves the name
    // blank.
    expect(pgrttotc, {"goodname", "rentqty", "saleprice", "baprice"},
           {{{{items.first, "A1"}}, "鋁合金鷹架 2 100 50 |  0 0 0"}});
    // Department D2 leaves the three lines of R2, 3 x 10 = 30. Without a master row there is no
    // unit cost, so the cost is 0.
    expect(pprofit, {"goodno", "saleprice", "tcost"}, {{{{items.first, "X"}, {department, "D2"}}, "X 30 0"}});
}

TEST_P(Figures, EachLineRoundsItsHalfAwayFromZero)
{
    // At a rate of 2 and with the tax taken out, a price of 1.3125 makes 2.5, which rounds to 3, and -2.5 to -3.
    context.db().save(Row(rent::table, {{rent::tradeno, "R7"},
                                        {rent::taxmark, int(TaxKind::Duplicate)},
                                        {rent::exrate, 2},
                                        {rent::datadate, march(10)}}));
    const auto line = [](int quantity, Decimal price) {
        return Row(rentitem::table, {{rentitem::tradeno, "R7"},
                                     {rentitem::goodno, "Y"},
                                     {rentitem::rentqty, quantity},
                                     {rentitem::saleprice, price}});
    };
    context.db().insert({line(1, 1.3125_d), line(1, 1.3125_d), line(1, 1.3125_d), line(-1, 1.3125_d)});
    // Three lines of 3 less one of 3 make 6. Rounding after adding would give 2 x 2.5 = 5.
    expect(pprofit, {"goodno", "rentqty", "saleprice"}, {{{{items.first, "Y"}}, "Y 2 6"}});
}

TEST_P(Figures, Purchases)
{
    // intax is the tax on purchases less that on returns, 150 - 15 = 135, and turns negative when
    // a period holds returns alone. purchasePeriod 2 selects by the months instead of the dates.
    // Unlike the item ranges, an upper end of S does not take S1 here.
    expect(pinptot, {"supno", "inpamt", "inptax", "inpbamt", "inpbtax", "intax"},
           {{{}, "S1 3000 150 300 15 135 | S2 62 0 0 0 0"},
            {{{purchasePeriod, 2}, {months.first, "202404"}, {months.last, "202404"}}, "S1 2000 100 0 0 100"},
            {{{period.first, march(29)}}, "S1 0 0 300 15 -15"},
            {{{suppliers.last, "S"}}, "查無資料"}});
    // withReturns takes off the 3 pieces of A1 sent back: 20 - 3 = 17 and 2000 - 300 = 1700.
    // Without it, a period that holds just the return has no data.
    expect(ptdayi, {"goodno", "tradeqty", "pqty4", "saleprice"},
           {{{}, "A 10 10 1000 | A1 20 20 2000 | B 5 5 1851"},
            {{{withReturns, true}, {suppliers.last, "S1"}}, "A 10 10 1000 | A1 17 17 1700"},
            {{{period.first, march(29)}}, "無資料"}});
}

TEST_P(Figures, EqualSumsRankInCodeOrderAndANegativeOneLast)
{
    const auto contract = [](const char* customer, int total) {
        return Row(rent::table,
                   {{rent::ctmno, customer}, {rent::tamount, total}, {rent::taxmark, 3}, {rent::datadate, march(10)}});
    };
    // C0's 500 + 50 ties with C1's 550, and the lower code goes first. C0 and C3 have no master
    // row, so their names are blank.
    context.db().insert({contract("C3", -20), contract("C0", 500), contract("C0", 50)});
    expect(prenttot, {"no", "ctmno", "tamount", "ctmname"},
           {{{}, "1 C0 550  | 2 C1 550 大同營造股份有限公司 | 3 C2 300 遠東營造 | 4 C12 110 永豐工程行 | 5 C3 -20 "}});
}

TEST_P(Figures, ContractsAlikeCountEachOfTheirRoundedTotals)
{
    // Each 10 with tax is 9.52 without, rounded to 10: three alike make 30, where their sum rounded once makes 29.
    const auto contract = [](const char* customer, int total, int tax) {
        return Row(
            rent::table,
            {{rent::ctmno, customer}, {rent::tamount, total}, {rent::taxmark, tax}, {rent::datadate, march(10)}});
    };
    context.db().insert({contract("C7", 10, 2), contract("C7", 10, 2), contract("C7", 10, 2), contract("C7", 10, 3),
                         contract("C8", 10, 2), contract("C8", 21, 1)});
    // C7 has three times 10 plus the 10 of tax mark 3, which holds no tax: 40. C8 has 10 and 21 /
    // 1.05 = 20: 30. Ranks are given after the selection, so C8 alone is number 1.
    expect(prenttot, {"no", "ctmno", "tamount"},
           {{{{customers.first, "C7"}}, "1 C7 40 | 2 C8 30"}, {{{customers.first, "C8"}}, "1 C8 30"}});
}

TEST_P(Figures, PurchasesOfAnItemAddUpOverItsSuppliersLessItsReturns)
{
    // Columns are looked up by name so that one helper serves both the purchase and the return
    // table; both must have all four.
    const auto line = [](const Table& table, const char* item, int quantity, int price) {
        return Row(table, {{*table.column("goodno"), item},
                           {*table.column("tradeqty"), quantity},
                           {*table.column("saleprice"), price},
                           {*table.column("pqty4"), quantity}});
    };
    Lines received(ipitem::table);
    received.rows = {line(ipitem::table, "A", 2, 100)};
    saveDocument(
        context,
        Purchase{
            Row(inp::table, {{inp::tradeno, "P4"}, {inp::supno, "S2"}, {inp::stno, "W1"}, {inp::tradedate, march(6)}}),
            received});
    // A2 is only sent back, and sorts between the items received.
    Lines sentBack(ibitem::table);
    sentBack.rows = {line(ibitem::table, "A2", 1, 50), line(ibitem::table, "A", 1, 100)};
    saveDocument(context, PurchaseReturn{Row(inpback::table, {{inpback::tradeno, "Q2"},
                                                              {inpback::supno, "S2"},
                                                              {inpback::stno, "W1"},
                                                              {inpback::tradedate, march(7)}}),
                                         sentBack});
    // A has 10 + 2 = 12 received, and 12 - 1 = 11 after the return. Its row names the supplier of
    // the lowest code, S1, until the range starts at S2; then 2 - 1 = 1 remains under S2. A2, with
    // a return and no purchase, appears with -1.
    expect(ptdayi, {"goodno", "tradeqty", "pqty4", "saleprice", "supname"},
           {{{}, "A 12 12 1200 大成機械股份有限公司 | A1 20 20 2000 大成機械股份有限公司 | B 5 5 1851 永信五金行"},
            {{{withReturns, true}},
             "A 11 11 1100 大成機械股份有限公司 | A1 17 17 1700 大成機械股份有限公司 | A2 -1 -1 -50 永信五金行"
             " | B 5 5 1851 永信五金行"},
            {{{withReturns, true}, {suppliers.first, "S2"}},
             "A 1 1 100 永信五金行 | A2 -1 -1 -50 永信五金行 | B 5 5 1851 永信五金行"}});
}

TEST_P(Figures, ItemsMetAgainLongAfterTheirFirstLineAddUpToTheirOwnLines)
{
    // More items than the totals start with room for, each met three times, far apart; every line's amount is rounded
    // before it is added, which gives 8k + 5 where rounding the item's sum once would give 8k + 4.
    constexpr int Items = 150;
    const auto code = [](int item) { return QString("M%1").arg(item, 3, 10, QChar(u'0')); };
    std::vector<Row> lines;
    for (int pass = 0; pass < 3; ++pass) {
        for (int index = 0; index < Items; ++index) {
            // 7 and 150 share no factor, so a pass meets each item exactly once, but not in code
            // order.
            const int item = index * 7 % Items;
            // The price is item + 0.5, and a rate of 0 counts as 1. For item k the passes give k +
            // 0.5, 4k + 2 and 3k + 1.5, rounded to k + 1, 4k + 2 and 3k + 2, together 8k + 5. Odd
            // items meet S1 in the second pass, after S2, yet their row must show S1, the lower
            // code.
            lines.push_back(Row(ipitem::table, {{ipitem::goodno, code(item)},
                                                {ipitem::supno, pass == 1 && item % 2 ? "S1" : "S2"},
                                                {ipitem::tradedate, march(10)},
                                                {ipitem::tradeqty, pass + 1},
                                                {ipitem::saleprice, Decimal::scaled(10 * item + 5, 1)},
                                                {ipitem::exrate, pass == 1 ? 2 : 0}}));
        }
    }
    context.db().insert(lines);
    QStringList expected;
    for (int item = 0; item < Items; ++item)
        expected << QString("%1 6 %2 %3").arg(code(item)).arg(8 * item + 5).arg(item % 2 ? "S1" : "S2");
    expect(ptdayi, {"goodno", "tradeqty", "saleprice", "supno"},
           {{{{items.first, "M"}, {items.last, "M"}}, expected.join(" | ")}});
}

TEST_P(Figures, KeysWhoseTextsRunTogetherAlikeStayApart)
{
    context.db().save(
        Row(rent::table, {{rent::tradeno, "R7"}, {rent::taxmark, 3}, {rent::exrate, 1}, {rent::datadate, march(10)}}));
    const auto line = [](const char* staffMember, const char* customer, int quantity) {
        return Row(rentitem::table, {{rentitem::tradeno, "R7"},
                                     {rentitem::salesno, staffMember},
                                     {rentitem::ctmno, customer},
                                     {rentitem::tradeqty, quantity},
                                     {rentitem::rentqty, quantity},
                                     {rentitem::saleprice, 10}});
    };
    // Staff member and customer read F12G in all four lines when joined without a separator.
    // Grouped by the joined text they would become one row of 15; kept apart, F1 with 2G has 1 + 4
    // = 5.
    context.db().insert({line("F1", "2G", 1), line("F12", "G", 2), line("F1", "2G", 4), line("F", "12G", 8)});
    expect(prentstot, {"salesno", "ctmno", "tradeqty", "saleprice"},
           {{{{staff.first, "F"}, {staff.last, "F12"}}, "F 12G 8 80 | F1 2G 5 50 | F12 G 2 20"}});
}

TEST_P(Figures, ATotalCanCarryTheRestOfItsFirstSelectedRow)
{
    const Row all{{allColumns, true}};
    // Fields that are not summed come from the first row the criteria let through: A shows O1, but
    // O2 when store W2 shuts O1 out. Row(all) makes a copy, so the shared criteria stay as they
    // are.
    expect(pgdrtoutp, {"goodno", "tradeqty", "tradeno", "stno"},
           {{all, "A 8 O1 W1 | A1 2 O1 W2"}, {Row(all).put(store, "W2"), "A 3 O2 W2 | A1 2 O1 W2"}});
    expect(prtoutptot2, {"ctmno", "tradeqty", "goodno", "deptno"}, {{all, "C1 7 A D1 | C12 3 A D2"}});
    expect(pgrttotc, {"unitp", "saleprice", "tradeno", "taxmark"}, {{all, "天 850 R1 1 | 月 10 R2 2 | 月 100 R1 1"}});
    expect(prenttot, {"tamount", "tradeno"}, {{all, "550 R1 | 300 R3 | 110 R2"}});
    expect(prentstot, {"saleprice", "tradeno"}, {{all, "550 R1 | 300 R3 | 110 R2"}});
    expect(psaresult, {"tamount", "tradeno", "saleprice"}, {{all, "850 R1 100"}});
    expect(pprofit, {"saleprice", "salesno2"}, {{Row(all).put(department, "D2"), "110 E12"}});
    // tax is such a carried field: A1 shows the 100 of P2 although its quantity is already reduced
    // to 17 by the return. From 29 March on, the return Q1 is the first row and supplies the
    // fields.
    expect(ptdayi, {"tradeqty", "tradeno", "tax"},
           {{Row(all).put(withReturns, true), "10 P1 50 | 17 P2 100 | 5 P3 0"},
            {Row(all).put(withReturns, true).put(period.first, march(29)), "-3 Q1 15"}});
}

TEST_P(Figures, MasterFieldsReachEveryRowOfTheirCodeAndLeaveAnUnknownCodeBlank)
{
    Rows rows;
    for (const char* code : {"B", "none", "A", "B"})
        rows.push_back(Row{{goods::goodno, code}});
    addMasterFields(context.db(), rows, goods::goodno, {goods::goodname, goods::unit});
    EXPECT_EQ(listed(rows, {goods::goodno, goods::goodname, goods::unit}),
              "B 柴油發電機 台 | none   | A 電動鑽孔機 台 | B 柴油發電機 台");
    // The unknown code must get the new fields as well, blank, so that all rows keep the same
    // columns.
    for (const Row& row : rows)
        EXPECT_EQ(row.columns().size(), 3u);
}

TEST_P(Figures, CodesOfOneHashTakeEachTheirOwnMaster)
{
    for (const auto& [code, name] : {std::pair("G16964", "發電機"), {"G104065", "鑽孔機"}})
        context.db().save(Row(goods::table, {{goods::goodno, code}, {goods::goodname, name}}));
    Rows rows;
    for (const char* code : {"G104065", "G16964", "G104065"})
        rows.push_back(Row{{goods::goodno, code}});
    // Both codes are asked for in one call and G104065 comes twice, so names must be matched by
    // the whole code while the rows keep their order.
    addMasterFields(context.db(), rows, goods::goodno, {goods::goodname});
    EXPECT_EQ(listed(rows, {goods::goodno, goods::goodname}), "G104065 鑽孔機 | G16964 發電機 | G104065 鑽孔機");
}

TEST_P(Figures, CustomerBalances)
{
    EXPECT_EQ(getunpay(context, "C1"), 78 + 1000);
    EXPECT_EQ(getmoneyback(context.db(), "C1"), 200);
    EXPECT_EQ(getmoneyback(context.db(), "C12"), 0);
    EXPECT_EQ(getunpay(context, "C9"), 0);

    const auto contract = [](const Decimal& total, int paid, int discount) {
        return Row(rent::table,
                   {{rent::ctmno, "C9"}, {rent::tamount, total}, {rent::moneypay, paid}, {rent::discount, discount}});
    };
    // The rest of each contract is rounded before it is added: 10.5 to 11, and 50.5 - 20 - 10 =
    // 20.5 to 21. The overpaid contract counts as -2, which makes 30, where rounding the sum would
    // give 29.
    context.db().insert({contract(10.5_d, 0, 0), contract(50.5_d, 20, 10), contract(100, 102, 0)});
    EXPECT_EQ(getunpay(context, "C9"), 11 + 21 - 2);

    // No customer is nobody's balance, not the sum of every contract written without one.
    context.db().insert({contract(40, 0, 0).set(rent::ctmno, "")});
    EXPECT_EQ(getunpay(context, ""), 0);
}

ON_BOTH_ENGINES(Figures);

} // namespace

} // namespace kevra
