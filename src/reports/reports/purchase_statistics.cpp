/*
 * Builds two purchase statistics, each able to draw on goods received and goods sent back. A
 * PurchaseTables value tells the shared helpers which side to read, and their results are read by
 * the purchase columns for either side. The supplier report keeps both sides in separate figures
 * and adds them up by supplier, while the item report negates the returns and merges them into the
 * received items. Both refuse an empty result before they add names from the master tables.
 */
#include "reports/reports/purchase_statistics.h"

#include "purchasing/rules/purchase_tables.h"
#include "purchasing/rules/purchase_totals.h"
#include "reports/reports/criteria.h"
#include "reports/reports/first_rows.h"
#include "reports/reports/nothing_found.h"
#include "reports/reports/totalling.h"
#include "reports/rules/master_fields.h"

namespace kevra {

using namespace criterion;

namespace {

// The five figures, taxes included, take their form from `amount` under names of their own, so
// that they can stand side by side in one row.
constexpr auto inpamt = inp::amount.as("inpamt");
constexpr auto inptax = inp::amount.as("inptax");
constexpr auto inpbamt = inp::amount.as("inpbamt");
constexpr auto inpbtax = inp::amount.as("inpbtax");
constexpr auto intax = inp::amount.as("intax");
/// The unit on the line, beside the item's.
constexpr auto unit2 = ipitem::unit.as("unit2");

Rows supplierTotals(Database& database, const Row& criteria, const PurchaseTables& tables)
{
    // The columns are resolved through `tables`, so the same query reads either received or
    // returned documents.
    const Column supplier = tables.inHeader(inp::supno);
    const Column date = tables.inHeader(inp::tradedate);
    const Column month = tables.inHeader(inp::monthsec);
    // An option of 2 limits the documents by their accounts month; any other value limits them by
    // date.
    const bool byMonth = PurchasePeriod(criteria[purchasePeriod]) == PurchasePeriod::AccountsMonths;
    return database.rows(from(tables.headers)
                             .select({supplier, sum(tables.inHeader(inp::amount)), sum(tables.inHeader(inp::tax)),
                                      maximum(date), maximum(month)})
                             .where(suppliers.holdsWhole(criteria, supplier))
                             .where(byMonth ? months.holdsWhole(criteria, month) : period.holds(criteria, date))
                             .groupBy({supplier}));
}

// All five figures start at 0, so a row from one side can be added to a row from the other
// although each sets only its own.
Row supplierRow(const Row& totals)
{
    Row row{{inp::supno, totals[inp::supno]},
            {inp::tradedate, totals[inp::tradedate]},
            {inp::monthsec, totals[inp::monthsec]}};
    for (const Column& figure : {inpamt, inptax, inpbamt, inpbtax, intax})
        row.put(figure, 0);
    return row;
}

/// What a line of goods received and one of goods sent back both have, and the document's tax.
std::vector<Expr> lineFields(const PurchaseTables& tables)
{
    // Only columns that both line tables have are taken. The dereference relies on `tables.lines`
    // being one of those two tables.
    std::vector<Expr> fields;
    for (const Column* column : ipitem::table.columns) {
        if (ibitem::table.column(column->name))
            fields.emplace_back(*tables.lines.column(column->name));
    }
    fields.push_back(Expr(tables.inLine(ipitem::unit)).as(unit2));
    // The tax belongs to the document, so it is looked up by the number on the line.
    fields.push_back(lookup(tables.inHeader(inp::tax), tables.number(), tables.inLine(ipitem::tradeno)));
    return fields;
}

/// One row for each item, keeping its lowest supplier: the rows of one table, with the rest of that supplier's first
/// line when the criteria ask for all columns.
RowTable itemTotals(Context& context, const Row& criteria, const PurchaseTables& tables)
{
    const auto field = [&](const auto& ofPurchase) { return tables.inLine(ofPurchase); };
    const int decimals = context.settings.decimals().amount;
    const Query lines = from(tables.lines)
                            .where(suppliers.holds(criteria, field(ipitem::supno)))
                            .where(items.holds(criteria, field(ipitem::goodno)))
                            .where(period.holds(criteria, field(ipitem::tradedate)));
    // amountOf receives its values in the order of `factors`. Each line is rounded before it is
    // added: with no decimals, two lines of 1.4 make 2, not 3. The server's formula has to follow
    // the same rule; there a rate of 0 counts as 1, so 3 at 12.5 without a rate make 37.5.
    RowTable totals = totalled(
        context.db(), lines,
        {.keys = {field(ipitem::goodno)},
         .least = {field(ipitem::supno)},
         .sums = {field(ipitem::tradeqty), field(ipitem::pqty1), field(ipitem::pqty2), field(ipitem::pqty4)},
         .amount = ipitem::saleprice,
         .factors = {field(ipitem::tradeqty), field(ipitem::saleprice), field(ipitem::exrate)},
         .amountOf =
             [&](std::span<const Decimal> line) {
                 return (line[0] * line[1] * exchangeRate(line[2])).rounded(decimals);
             },
         .amountByServer = roundedTo(exactProduct(exactProduct(field(ipitem::tradeqty), field(ipitem::saleprice)),
                                                  when(field(ipitem::exrate) == 0, Expr(1), field(ipitem::exrate))),
                                     decimals)});
    // The totals are by item alone, but each holds its lowest supplier, so the pair picks that
    // supplier's lines from among the item's.
    addFirstRows(context.db(), criteria, totals, lines.select(lineFields(tables)),
                 {field(ipitem::goodno), field(ipitem::supno)});
    return totals;
}

} // namespace

Report pinptot(Context& context, const Row& criteria)
{
    Rows rows;
    // The tax goes into `inptax` and again into `intax`, where returns are later taken off: 50
    // received and 20 sent back leave 30.
    for (const Row& received : supplierTotals(context.db(), criteria, Purchases)) {
        const Decimal tax = received[inp::tax];
        rows.push_back(supplierRow(received).set(inpamt, received[inp::amount]).set(inptax, tax).set(intax, tax));
    }
    for (const Row& sentBack : supplierTotals(context.db(), criteria, PurchaseReturns)) {
        const Decimal tax = sentBack[inp::tax];
        rows.push_back(supplierRow(sentBack).set(inpbamt, sentBack[inp::amount]).set(inpbtax, tax).set(intax, -tax));
    }
    if (rows.empty())
        throw nothingFound();

    // A supplier with both receipts and returns has two rows until now; this makes them one.
    rows = summedBy(rows, {inp::supno}, {inpamt, inptax, inpbamt, inpbtax, intax});
    sortBy(rows, {inp::supno});
    addMasterFields(context.db(), rows, sup::supno, {sup::supname});
    return {"rpinptot", std::move(rows), criteria};
}

Report ptdayi(Context& context, const Row& criteria)
{
    RowTable rows = itemTotals(context, criteria, Purchases);
    // Places are looked up once and then used on the rows of both tables, which itemTotals builds
    // with the same layout.
    const int item = rows.place(ipitem::goodno);
    std::vector<int> figures;
    for (const Column& figure : {ipitem::tradeqty, ipitem::saleprice, ipitem::pqty1, ipitem::pqty2, ipitem::pqty4})
        figures.push_back(rows.place(figure));
    if (criteria[withReturns]) {
        // Both in item order: an item also received takes its returns off, one only sent back comes after.
        const qsizetype received = rows.size();
        // `at` moves only forward, since an item passed over is lower than every return still to
        // come. `received` was taken before the loop, so the search stays out of the returns
        // appended below.
        qsizetype at = 0;
        for (QList<Value>& sentBack : itemTotals(context, criteria, PurchaseReturns)) {
            // All figures change sign, so one addition serves the merge, and an item only sent
            // back shows negative figures.
            for (const int figure : figures)
                sentBack[figure] = -sentBack[figure].number();
            // With A and C received and B and C sent back, B stops at C and is appended, then C
            // finds its match.
            while (at < received && rows[at][item] < sentBack[item])
                ++at;
            if (at < received && rows[at][item] == sentBack[item]) {
                for (const int figure : figures)
                    rows[at][figure] = rows[at][figure].number() + sentBack[figure].number();
            } else {
                rows.append() = std::move(sentBack);
            }
        }
    }
    if (rows.empty())
        throw noData();

    // Appended returns stand behind all received items, so the item order has to be restored.
    rows.sortBy({item});
    addMasterFields(context.db(), rows, goods::goodno, {goods::goodname, goods::unit});
    addMasterFields(context.db(), rows, sup::supno, {sup::supname});
    return {"rptdayi", std::move(rows).rows(), criteria};
}

} // namespace kevra
