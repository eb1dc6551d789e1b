/*
 * Builds five rental reports on contracts whose numbers are not void and whose data type fits the
 * criteria. Amounts follow StatisticsAmount in one of two ways: lineTotals values each contract
 * line, contractTotals the total stored on each contract. Both give `totalled` the rule twice, as
 * a function to run here and as an expression for the server. Each report totals by its keys,
 * refuses an empty result, then adds derived figures, master fields and first-row columns; two
 * also put grand totals into the criteria they pass on.
 */
#include "reports/reports/rental_statistics.h"

#include "reports/reports/criteria.h"
#include "reports/reports/first_rows.h"
#include "reports/reports/nothing_found.h"
#include "reports/reports/totalling.h"
#include "reports/rules/master_fields.h"
#include "reports/rules/statistics_amount.h"
#include "schema/indexes.h"

namespace kevra {

using namespace criterion;

namespace {

// These two grand totals are put into the criteria row by withTotals, not into the report's rows.
constexpr auto nTotamo = numberField("nTotamo");
constexpr auto nTotqty = numberField("nTotqty");
constexpr auto baprice = numberField("baprice", 14, 4);
constexpr auto tcost = numberField("tcost", 15, 4);
constexpr auto salesno2 = rent::salesno.as("salesno2");
constexpr auto no = intField("no");

// Every report here starts from this query, so a condition added to it changes all five.
Query contracts(const Row& criteria)
{
    return from(rent::table).where(!isNumbersVoid() && isOfDataType(criteria, rent::buyout));
}

// One row for each contract line, with the period tested on the contract's `datadate`. A
// contract's own total must not be summed over these rows, as it would count once for each line.
Query orderedLines(const Row& criteria)
{
    return contracts(criteria)
        .join(rentitem::table, rentitem::tradeno == rent::tradeno)
        .where(period.holds(criteria, rent::datadate));
}

// `quantity` chooses just the column that is added up. The amount is worked out from `rentqty` in
// either case, so prentstot shows a sum of `tradeqty` beside an amount based on `rentqty`.
RowTable lineTotals(Context& context, const Query& lines, const std::vector<Expr>& keys, const Column& quantity)
{
    // The function below holds this rule by reference, so it has to outlive the call to
    // `totalled`.
    const StatisticsAmount rule(context.settings);
    return totalled(
        context.db(), lines,
        {.keys = keys,
         .sums = {quantity},
         .amount = rentitem::saleprice,
         .factors = {rentitem::rentqty, rentitem::saleprice, rent::exrate, rent::taxmark},
         .amountOf =
             [&](std::span<const Decimal> line) {
                 // The positions are those of `factors`: quantity, price, rate and tax kind. The
                 // tax kind arrives as a number and is turned back into its enumeration. Changing
                 // one list means changing the other.
                 return rule.ofLine(line[0], line[1], line[2], TaxKind(line[3].toInt()));
             },
         .amountByServer = rule.ofLine(rentitem::rentqty, rentitem::saleprice, rent::exrate, rent::taxmark)});
}

/// `gathered`: many contracts of a key repeat their total, tax kind and rate, and each reads cheaply.
RowTable contractTotals(Context& context, const Query& chosen, const std::vector<Expr>& keys, bool gathered,
                        const std::vector<Expr>& sums = {})
{
    // The rows of `chosen` must be contracts, not lines, for each total to count once. `sums`
    // names further figures to add up beside the amount.
    const StatisticsAmount rule(context.settings);
    return totalled(context.db(), chosen,
                    {.keys = keys,
                     .sums = sums,
                     .amount = rent::tamount,
                     .factors = {rent::tamount, rent::exrate, rent::taxmark},
                     .amountOf =
                         [&](std::span<const Decimal> contract) {
                             return rule.ofContract(contract[0], contract[1], TaxKind(contract[2].toInt()));
                         },
                     .gatheredByServer = gathered,
                     .amountByServer = rule.ofContract(rent::tamount, rent::exrate, rent::taxmark)});
}

// Line and contract both have a `salesno`. The line's keeps its name and the contract's goes out
// as `salesno2`, so neither hides the other.
Query withLineFields(const Query& lines)
{
    return lines.selectAll(rentitem::table)
        .select({rent::deptno, rent::datadate, rent::taxmark, rent::exrate, rent::buyout,
                 Expr(rent::salesno).as(salesno2)});
}

/// The criteria, and the totals of the figures as they are printed.
Row withTotals(Row criteria, const Rows& rows, const Field<Decimal>& amount, const Decimals& decimals)
{
    // Each quantity is rounded before it is added, so the total agrees with the printed rows: with
    // no decimals, two rows of 1.4 total 2, not 3. Amounts are added as they stand.
    Decimal quantity;
    for (const Row& row : rows)
        quantity += row[rentitem::rentqty].rounded(decimals.quantity);
    return criteria.put(nTotqty, quantity).put(nTotamo, total(rows, amount));
}

/// By staff member and customer: the contracts' amounts and the quantities charged on their lines.
RowTable salesResults(Context& context, const Query& chosen)
{
    // The order matters: further down, the first two values of a row are read as staff member and
    // customer.
    const std::vector<Expr> keys{rent::salesno, rent::ctmno};
    Database& database = context.db();
    // A contract of 100 with two lines would count as 200 in a join, so neither way takes amounts
    // and line quantities from one joined query.
    if (!database.computesExactly()) {
        // Not a join, which would count a contract's total once for each of its lines. Each contract reads its
        // lines, which the server would have to do before it could gather contracts.
        const Expr quantity =
            from(rentitem::table).select({sum(rentitem::rentqty)}).where(rentitem::tradeno == rent::tradeno).scalar();
        return contractTotals(context, chosen, keys, false, {quantity});
    }
    // The server adds up both: the lines in one join, sooner than contract by contract.
    RowTable totals = contractTotals(context, chosen, keys, false);
    // Quantities are gathered under staff member and customer, the same pair by which the amounts
    // are totalled.
    QHash<std::pair<QString, QString>, Decimal> quantities;
    database.eachValues(chosen.join(rentitem::table, rentitem::tradeno == rent::tradeno)
                            .unordered()
                            .select({rent::salesno, rent::ctmno, exactSum(rentitem::rentqty)})
                            .groupBy(keys),
                        [&](std::span<const Value> line) {
                            quantities.insert({line[0].text(), line[1].text()}, line[2].number());
                        });
    totals.widen({rentitem::rentqty});
    const int quantityAt = totals.place(rentitem::rentqty);
    // A pair whose contracts have no lines is not in the hash; value() then gives a default
    // Decimal, and the amount's row stays in the result.
    for (QList<Value>& row : totals)
        row[quantityAt] = totals.keep(quantityAt, quantities.value({row[0].text(), row[1].text()}));
    return totals;
}

void addCustomers(Database& database, RowTable& rows)
{
    addMasterFields(database, rows, ctm::ctmno, {ctm::ctmname, ctm::tel1, ctm::fax1, ctm::mobtel});
}

} // namespace

// Customer and staff member are those of the line, while the department is that of the contract.
Report pgrttotc(Context& context, const Row& criteria)
{
    const Query lines =
        orderedLines(criteria)
            .where(customers.holds(criteria, rentitem::ctmno) && items.holds(criteria, rentitem::goodno))
            .where(equalsUnlessBlank(rentitem::salesno, criteria[staffMember].trimmed()))
            .where(equalsUnlessBlank(rent::deptno, criteria[department].trimmed()));
    // An item charged in two pricing units gets two rows, so an average price does not mix units.
    RowTable totals = lineTotals(context, lines, {rentitem::goodno, rentitem::unitp}, rentitem::rentqty);
    if (totals.empty())
        throw noSuchData();

    const Decimals decimals = context.settings.decimals();
    // The new column must be in the table before its place can be asked for.
    totals.widen({baprice});
    const int quantityAt = totals.place(rentitem::rentqty);
    const int amountAt = totals.place(rentitem::saleprice);
    const int averageAt = totals.place(baprice);
    for (QList<Value>& row : totals) {
        const Decimal quantity = row[quantityAt].number();
        // An amount of 1000 over a quantity of 3 gives 333.33 at two decimals. A quantity of zero
        // gives 0 in place of a division by zero.
        row[averageAt] = totals.keep(
            averageAt, quantity.isZero() ? 0 : (row[amountAt].number() / quantity).rounded(decimals.amount));
    }
    addMasterFields(context.db(), totals, goods::goodno, {goods::goodname});
    // Columns already present are left as they are, so this adds just what the totals, the average
    // and the goods name have not supplied.
    addFirstRows(context.db(), criteria, totals, withLineFields(lines), {rentitem::goodno, rentitem::unitp});
    Rows rows = std::move(totals).rows();
    // The grand totals have to be read before the next statement moves the rows away.
    Row values = withTotals(criteria, rows, rentitem::saleprice, decimals);
    return {"rpgrttotc", std::move(rows), std::move(values)};
}

Report prenttot(Context& context, const Row& criteria)
{
    // All conditions are on the contract itself, so the lines are not joined and each contract
    // counts once.
    const Query chosen = contracts(criteria)
                             .where(period.holds(criteria, rent::datadate) && customers.holds(criteria, rent::ctmno))
                             .where(beginsWith(rent::tkindno, criteria[documentKind].trimmed()))
                             .where(beginsWith(rent::salesno, criteria[staffMember].trimmed())
                                    && beginsWith(rent::deptno, criteria[department].trimmed()));
    RowTable totals = contractTotals(context, chosen, {rent::ctmno}, true);
    if (totals.empty())
        throw nothingFound();

    // The largest first; equal sums stay in code order.
    const int amount = totals.place(rent::tamount);
    // The operands are swapped to sort downwards. The comparison is strict, so equal sums count as
    // equivalent, as a sort requires.
    totals.sort(
        [amount](const QList<Value>& a, const QList<Value>& b) { return b[amount].number() < a[amount].number(); });
    totals.widen({no});
    const int positionAt = totals.place(no);
    // Numbering has to follow the sort. Equal sums still get different numbers: 900, 500 and 500
    // are ranked 1, 2 and 3.
    for (int position = 0; QList<Value> & row : totals)
        row[positionAt] = ++position;
    addCustomers(context.db(), totals);
    addFirstRows(context.db(), criteria, totals, chosen, {rent::ctmno});
    return {"rprenttot", std::move(totals).rows(), criteria};
}

Report prentstot(Context& context, const Row& criteria)
{
    const Query lines =
        orderedLines(criteria)
            .where(customers.holds(criteria, rentitem::ctmno) && staff.holds(criteria, rentitem::salesno))
            .where(beginsWith(rent::deptno, criteria[department].trimmed()));
    // The staff member in the key is the line's, which is also the one tested above. The summed
    // quantity is `tradeqty`, unlike in the other line reports.
    RowTable totals = lineTotals(context, lines, {rentitem::salesno, rentitem::ctmno}, rentitem::tradeqty);
    if (totals.empty())
        throw nothingFound();
    addMasterFields(context.db(), totals, sales::salesno, {sales::salesname});
    addCustomers(context.db(), totals);
    addFirstRows(context.db(), criteria, totals, withLineFields(lines), {rentitem::salesno, rentitem::ctmno});
    return {"rprentstot", std::move(totals).rows(), criteria};
}

Report psaresult(Context& context, const Row& criteria)
{
    // Both dates must lie within the period's bounds: for 1 to 30 June, a contract with a `brdate`
    // of 28 May and an `erdate` of 10 June is left out.
    const Query chosen = contracts(criteria)
                             .where(customers.holds(criteria, rent::ctmno) && staff.holds(criteria, rent::salesno))
                             .where(rent::brdate >= criteria[period.first] && rent::erdate <= criteria[period.last])
                             .where(beginsWith(rent::deptno, criteria[department].trimmed()));
    RowTable totals = salesResults(context, chosen);
    if (totals.empty())
        throw noData();

    // The totals are by customer so far. Each customer's area has to be fetched first, because the
    // next step adds the customers up by area.
    addMasterFields(context.db(), totals, ctm::ctmno, {ctm::crareano});
    Rows rows = summedBy(std::move(totals).rows(), {rent::salesno, ctm::crareano}, {rentitem::rentqty, rent::tamount});
    sortBy(rows, {rent::salesno, ctm::crareano});
    // The query reads contracts without their lines, so the price is looked up by contract number.
    const Expr price = lookup(rentitem::saleprice, rentitem::tradeno, rent::tradeno);
    // The stored row is found by the customer number in the summed row, not by area, so the added
    // columns describe one customer's contract.
    addFirstRows(context.db(), criteria, rows, chosen.selectAll(rent::table).select({price}),
                 {rent::salesno, rent::ctmno});
    // The area names are looked up by `areano`, so the customer's area code is copied to that
    // column first.
    for (Row& row : rows)
        row.put(ctmarea::areano, row[ctm::crareano]);
    addMasterFields(context.db(), rows, ctmarea::areano, {ctmarea::areaname});
    addMasterFields(context.db(), rows, sales::salesno, {sales::salesname});
    Row values = withTotals(criteria, rows, rent::tamount, context.settings.decimals());
    return {"rpsaresult", std::move(rows), std::move(values)};
}

Report pprofit(Context& context, const Row& criteria)
{
    // With the costs left out, all takings would read as profit.
    if (!context.seesCosts())
        throw Refusal("使用權限不足,不可使用此功能");
    // Staff member and department are both the contract's here; pgrttotc takes the staff member
    // from the line.
    const Query lines = orderedLines(criteria)
                            .where(items.holds(criteria, rentitem::goodno))
                            .where(equalsUnlessBlank(rent::salesno, criteria[staffMember].trimmed()))
                            .where(equalsUnlessBlank(rent::deptno, criteria[department].trimmed()));
    RowTable totals = lineTotals(context, lines, {rentitem::goodno}, rentitem::rentqty);
    if (totals.empty())
        throw noSuchData();

    // Both unit costs are fetched, so either can be chosen next, and `place(cost)` below depends
    // on this step.
    addMasterFields(context.db(), totals, goods::goodno, {goods::goodname, goods::unit, goods::scost, goods::cost});
    // An option of 2 takes `cost`; any other value takes `scost`.
    const Field<Decimal>& cost = UnitCost(criteria[unitCost]) == UnitCost::Average ? goods::cost : goods::scost;
    totals.widen({tcost});
    const int quantityAt = totals.place(rentitem::rentqty);
    const int costAt = totals.place(cost);
    const int totalAt = totals.place(tcost);
    // A quantity of 12 at a unit cost of 3.5 gives a `tcost` of 42. The cost comes from the goods
    // table, not from the contract lines.
    for (QList<Value>& row : totals)
        row[totalAt] = totals.keep(totalAt, row[quantityAt].number() * row[costAt].number());
    addFirstRows(context.db(), criteria, totals, withLineFields(lines), {rentitem::goodno});
    return {"rpprofit", std::move(totals).rows(), criteria};
}

} // namespace kevra
