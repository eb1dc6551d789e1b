/*
 * Builds the cash-book reports, each as a layout's name, its rows and the values printed around
 * them. Most start from the voucher lines of a period, narrow them by the boxes filled in, then
 * list them or total them by item. The cash book and its daily form share `runningBalance`, which
 * needs the lines in date order and carries a balance from row to row. The criteria go back with
 * every report, in some with names and dates added, so that the layout can print them.
 */
#include "cashbook/reports/cash_reports.h"

#include "cashbook/reports/cash_criteria.h"
#include "report/engine/row_table.h"
#include "schema/tables.h"

namespace kevra {

namespace {

using namespace cashCriteria;

// Whole amounts, as `runningBalance` rounds them; the income statement puts a field of the same
// name with two decimals.
constexpr auto balance = numberField("presum", 15, 0);
constexpr char BroughtForward[] = "上期結餘";

Expr itemName()
{
    return lookup(costi::itemname, costi::itemno, cashi::itemno);
}

/// The lines dated within the period, with their item names, in date, voucher and line order.
Query linesOf(const Row& criteria, const Field<QDate>& first, const Field<QDate>& last)
{
    // `runningBalance` relies on the date coming first, since it joins only neighbouring lines
    // into a day. Voucher and line number settle the order within a day.
    return from(cashi::table)
        .selectAll(cashi::table)
        .select({itemName()})
        .where(between(cashi::datadate, criteria[first], criteria[last]))
        .orderBy({cashi::datadate, cashi::tradeno, cashi::line_no});
}

/// Blank boxes narrow nothing; a code given is compared whole.
Query narrowed(Query lines, const Row& criteria)
{
    for (const auto& [box, field] : {std::pair{Column(customer), Column(cashi::ctmno)},
                                     {Column(goodsItem), Column(cashi::goodno)},
                                     {Column(lessor), Column(cashi::renno)}}) {
        // A report whose criteria lack one of these boxes is not narrowed by it, so reports with
        // different boxes can share this.
        if (criteria.has(box))
            lines = lines.where(equalsUnlessBlank(field, criteria.value(box)));
    }
    return lines;
}

Query itemsBetween(Query lines, const Row& criteria, const Field<QString>& first, const Field<QString>& last)
{
    return lines.where(between(cashi::itemno, criteria[first], criteria[last]));
}

/// One row per item code in code order, each the item's first line with its income and expense totalled.
Rows itemTotals(const Rows& lines)
{
    Rows totals = summedBy(lines, {cashi::itemno}, {cashi::tpricea, cashi::tpriceb});
    // The lines came by date, so the totals have to be put in code order here; the income
    // statement carries its balance in that order.
    sortBy(totals, {cashi::itemno});
    return totals;
}

Decimal net(const Row& line)
{
    return line[cashi::tpricea] - line[cashi::tpriceb];
}

/// The name that goes with a code box, for the layout; blank without a code.
void putName(Context& context, Row& values, const Column& code, const Column& key, const Column& name, const Column& as)
{
    // The name is put in every case, blank for an empty or unknown code, so the layout finds the
    // field. An empty code is not looked up.
    const QString given = values.value(code).text();
    const std::optional<Row> found = given.isEmpty() ? std::nullopt : context.db().find(key, given);
    values.put(as, found ? found->value(name) : Value(QString()));
}

/// The cash book's rows: the balance brought forward, then one for each line or day.
Report runningBalance(Context& context, const Row& criteria, const QString& layout, bool byDay)
{
    using namespace cashi;
    RowTable book({datadate, itemno, ctmno, costi::itemname, tpricea, tpriceb, balance, rem});
    // Must follow the order of the columns given to `book`, as its cells are reached by these
    // positions.
    enum Place { Date, Item, Customer, Name, Income, Expense, Balance, Description };
    // This row is made before the lines are read and stays row 0; its date and balance are filled
    // in last. A size of 1 therefore means that the period has no lines.
    book.append()[Description] = QString(BroughtForward);
    const Query lines =
        linesOf(criteria, bookFirstDate, bookLastDate).selectOnly({datadate, itemName(), tpricea, tpriceb, rem});
    context.db().eachValues(lines, [&](std::span<const Value> line) {
        // The lines come in date order, so a day adds up from its first line on.
        if (byDay && book.size() > 1 && book[book.size() - 1][Date] == line[0]) {
            // Only the amounts are added, so the name and description stay those of the day's
            // first line. Lines with income 100 and 50 on one day become one row of 150.
            QList<Value>& day = book[book.size() - 1];
            day[Income] = day[Income].number() + line[2].number();
            day[Expense] = day[Expense].number() + line[3].number();
            return;
        }
        QList<Value>& row = book.append();
        row[Date] = line[0];
        row[Name] = line[1];
        row[Income] = line[2];
        row[Expense] = line[3];
        row[Description] = line[4];
    });
    // Without lines the report is empty, the balance brought forward included, and the sum over
    // earlier vouchers is not asked for.
    if (book.size() == 1)
        return {layout, {}, criteria};

    const QDate start = criteria[bookFirstDate];
    // Every line of the vouchers dated before the period, whatever its item.
    const Row before = *context.db().first(
        from(cashi::table)
            .select({sum(tpricea), sum(tpriceb)})
            .where(from(cash::table).where(cash::tradeno == tradeno && cash::datadate < start).exists()));
    // A sum without grouping gives one row even when no voucher is earlier, so the result is used
    // without a test; the balance then starts from 0.
    Decimal carried = before.at(0).number() - before.at(1).number();
    // The balance brought forward is dated the day before the period: a start of 1 March 2024
    // gives 29 February. A blank start leaves the date empty.
    book[0][Date] = start.isValid() ? start.addDays(-1) : QDate();
    for (QList<Value>& row : book) {
        // Row 0 has no amounts and so shows the balance carried in. The sum itself stays
        // unrounded: 10.4 and then 0.4 more print as 10 and 11, whereas adding to the rounded 10
        // would print 10 again.
        carried += row[Income].number() - row[Expense].number();
        row[Balance] = carried.rounded(0);
    }
    return {layout, std::move(book).rows(), criteria};
}

} // namespace

// Prints one voucher: its lines in line order, with the date and both totals taken from its
// header.
Report voucherPrint(Context& context, const Row& criteria)
{
    const QString number = criteria[voucher];
    const std::optional<Row> header = context.db().find(cash::tradeno, number);
    Rows lines = context.db().rows(from(cashi::table)
                                       .selectAll(cashi::table)
                                       .select({itemName()})
                                       .where(cashi::tradeno == number)
                                       .orderBy({cashi::line_no}));
    Row values = criteria;
    // An unknown number gives an empty header row, so the three header fields are still there for
    // the layout to print.
    const Row shown = header.value_or(Row(cash::table));
    values.put(dateField("dDatadate"), shown[cash::datadate])
        .put(numberField("nTpricea"), shown[cash::tpricea])
        .put(numberField("nTpriceb"), shown[cash::tpriceb]);
    // Without a header no lines are printed, even if some carry the number.
    return {"rpcashfmt", header ? std::move(lines) : Rows(), values};
}

Report periodLines(Context& context, const Row& criteria)
{
    // Every line carries its customer's name, so the goods item is the only box whose name is
    // looked up for the page.
    const Query lines =
        itemsBetween(narrowed(linesOf(criteria, firstDate, lastDate), criteria), criteria, firstItem, lastItem)
            .select({lookup(ctm::ctmname, ctm::ctmno, cashi::ctmno)});
    Row values = criteria;
    putName(context, values, goodsItem, goods::goodno, goods::goodname, goodsName);
    return {"rpcashd", context.db().rows(lines), values};
}

// Takes its period and item range from the totals' own boxes; the customer, goods and lessor boxes
// are the shared ones. The rows are added up here, after the lines are fetched.
Report periodTotals(Context& context, const Row& criteria)
{
    const Query lines = itemsBetween(narrowed(linesOf(criteria, totalsFirstDate, totalsLastDate), criteria), criteria,
                                     totalsFirstItem, totalsLastItem);
    return {"rpcash", itemTotals(context.db().rows(lines)), criteria};
}

// One row for each line, the lines of all items included, as no item range is applied.
Report cashBook(Context& context, const Row& criteria)
{
    return runningBalance(context, criteria, "rpcashlist", false);
}

Report dailyCashBook(Context& context, const Row& criteria)
{
    return runningBalance(context, criteria, "rpcashdd", true);
}

Report incomeStatement(Context& context, const Row& criteria)
{
    const Query lines =
        itemsBetween(narrowed(linesOf(criteria, firstDate, lastDate), criteria), criteria, firstItem, lastItem);
    Rows items = itemTotals(context.db().rows(lines));
    Decimal carried;
    // Starts from 0, with nothing brought forward, and runs over the items in code order: nets of
    // 500 and then -200 give 500 and 300.
    for (Row& item : items)
        item.put(numberField("presum", 14, 2), carried += net(item));
    Row values = criteria;
    putName(context, values, customer, ctm::ctmno, ctm::ctmname, customerName);
    return {"rpcashio", std::move(items), values};
}

// Gives one row per item with a column for each month of the year, holding its income or its
// expense as `side` asks.
Report monthlyAnalysis(Context& context, const Row& criteria, Side side)
{
    static constexpr std::array<std::string_view, 12> Months{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                             "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const Settings& settings = context.settings;
    const bool republic = settings.taiwanYears();
    const int typed = criteria[year];
    // The year as typed is printed, while the western one bounds the query: 113 of the Republic is
    // 2024.
    const int western = republic ? typed + 1911 : typed;

    // Built without `linesOf`, as the period comes from the year and not from a pair of date
    // boxes.
    const Query lines =
        itemsBetween(narrowed(from(cashi::table)
                                  .selectAll(cashi::table)
                                  .select({itemName()})
                                  .where(between(cashi::datadate, QDate(western, 1, 1), QDate(western, 12, 31)))
                                  .orderBy({cashi::datadate, cashi::tradeno, cashi::line_no}),
                              criteria),
                     criteria, firstItem, lastItem);
    const Field<Decimal> amount = side == Side::Income ? cashi::tpricea : cashi::tpriceb;
    std::map<QString, Row> items;
    for (const Row& line : context.db().rows(lines)) {
        auto [at, isNew] = items.try_emplace(line[cashi::itemno]);
        Row& item = at->second;
        // All twelve months are put at 0 first, so a month without lines prints 0 and the sum
        // below has a value to add to. Lines are not picked by side, so an item with nothing on
        // the side asked for still gets a row of zeros.
        if (isNew) {
            item.put(cashi::itemno, line.value(cashi::itemno));
            for (const std::string_view month : Months)
                item.put(numberField(month, 14, 2), Decimal());
            item.put(costi::itemname, line.value(costi::itemname));
        }
        // Months count from 1 and the names from 0, so March takes `Months[2]`. The query's bounds
        // keep out lines without a valid date.
        const auto month = numberField(Months[line[cashi::datadate].month() - 1], 14, 2);
        item.set(month, item[month] + line[amount]);
    }
    Rows rows;
    for (auto& [code, item] : items)
        rows.push_back(std::move(item));
    // The map only gathers the lines of an item; the order of the rows is settled here, in the
    // same way as in the totals.
    sortBy(rows, {cashi::itemno});

    Row values = criteria;
    // Filled with blanks on the left to ten characters, so 113 has seven before it. `lcYear` is
    // filled with zeros to four instead and becomes 0113.
    const QString aligned = QString::number(typed).rightJustified(10);
    const DateFormat format = settings.dateFormat();
    // Takes the day in both orders, as only the caller knows them. The last day of the year is
    // 12/31 before the year with the month first, 31/12 with the day first, and in any other
    // format the year leads, followed by 12/31.
    const auto day = [&](const QString& monthDay, const QString& dayMonth) {
        if (format == DateFormat::MonthDayYear)
            return monthDay + "/" + aligned;
        if (format == DateFormat::DayMonthYear)
            return dayMonth + "/" + aligned;
        return aligned + "/" + monthDay;
    };
    // The texts are what site programs read; the dates print as every other date of the page does.
    values.put(textField("lcYear"), QString::number(typed).rightJustified(4, u'0'))
        .put(textField("dBdate"), day("01/01", "01/01"))
        .put(textField("dEdate"), day("12/31", "31/12"))
        .put(dateField("ldBdate"), QDate(western, 1, 1))
        .put(dateField("ldEdate"), QDate(western, 12, 31));
    putName(context, values, customer, ctm::ctmno, ctm::ctmname, customerName);
    return {side == Side::Income ? "rpycashi" : "rpycasho", std::move(rows), values};
}

} // namespace kevra
