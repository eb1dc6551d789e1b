/*
 * Builds a supplier's statement for one month: the balance brought forward, then the lines of the
 * month's open purchases and returns. OpenDocuments holds what sets the two kinds apart, so the
 * same queries serve both. supplierStatement() nets earlier months into the opening balance,
 * merges the month's lines by date and number, and joins the items last. statementSuppliers()
 * gives the suppliers in the chosen range, or refuses when there are none.
 */
#include "purchasing/reports/supplier_statement.h"

#include "purchasing/reports/linked_items.h"
#include "purchasing/reports/purchase_criteria.h"
#include "purchasing/rules/open_items.h"
#include "purchasing/rules/purchase_tables.h"
#include "purchasing/rules/purchase_totals.h"

namespace kevra {

namespace {

const std::vector<Column>& documentFields()
{
    using namespace inp;
    static const std::vector<Column> fields{clsmark, monthsec, tax, taxmark, tamount, moneypay, discount};
    return fields;
}

// The opening balance, purchases and returns all start from this row, so that they share one set
// of columns: those of a line and the document fields.
Row blankRow()
{
    Row row(ipitem::table);
    for (const Column& field : documentFields())
        row.put(field, field.empty());
    return row;
}

/// The open documents of one kind and one supplier.
struct OpenDocuments {
    Context& context;
    const PurchaseTables& tables;
    QString supplier;
    Expr isOpen;
    Decimal (*openAmount)(const Row&);

    Field<QString> month() const { return tables.inHeader(inp::monthsec); }

    /// In local currency, each document rounded by itself.
    Decimal total(const Expr& inMonths) const
    {
        Decimal sum;
        const Query open = from(tables.headers).where(tables.inHeader(inp::supno) == supplier && inMonths && isOpen);
        // With no decimals, two documents of 10.4 come to 20, not 21.
        for (const Row& document : context.db().rows(open))
            sum += (openAmount(document) * exchangeRate(document)).rounded(context.settings.decimals().amount);
        return sum;
    }

    Rows lines(const QString& ofMonth) const
    {
        Query open = from(tables.lines)
                         .join(tables.headers, tables.number() == tables.inLine(ipitem::tradeno))
                         .selectAll(tables.lines)
                         .where(tables.inLine(ipitem::supno) == supplier && month() == ofMonth && isOpen)
                         .orderBy({tables.inLine(ipitem::line_no)});
        // Each field is named by `inp` but read from this kind's own header table.
        for (const Column& field : documentFields())
            open = open.select({tables.headers.namesake(field)});

        Rows rows;
        // Copying into a blank row lets supplierStatement() read a return's lines through the
        // fields of `ipitem` and `inp`.
        for (const Row& line : context.db().rows(open))
            rows.push_back(blankRow().copy(line, line.columns()));
        return rows;
    }
};

Decimal wholeTotal(const Row& purchaseReturn)
{
    return purchaseReturn[inpback::tamount];
}

} // namespace

Rows statementSuppliers(Database& database, const Row& criteria)
{
    const Expr inRange = between(sup::supno, criteria[criterion::suppliers.first], criteria[criterion::suppliers.last]);
    Rows suppliers = database.rows(from(sup::table).where(inRange).orderBy({sup::supno}));
    if (suppliers.empty())
        throw Refusal("無此查詢資料");
    return suppliers;
}

Report supplierStatement(Context& context, const Row& criteria, const Row& supplier)
{
    const QString month = criteria[criterion::month];
    const QString code = supplier[sup::supno];
    const OpenDocuments purchases{context, Purchases, code, purchaseIsOpen(), unpaidAmount};
    const OpenDocuments returns{context, PurchaseReturns, code, purchaseReturnIsOpen(), wholeTotal};
    // Months are compared as texts, so their codes must sort in order of time. Open purchases of
    // 500 and returns of 120 from earlier months give 380.
    const Decimal opening = purchases.total(purchases.month() < month) - returns.total(returns.month() < month);

    Rows rows;
    // Added ahead of the sorted lines and not sorted with them, so it stays on top; a zero balance
    // gets no row.
    if (!opening.isZero())
        rows.push_back(blankRow().set(inp::tradeno, "上期未付").set(inp::tamount, opening).set(inp::clsmark, "u"));
    Rows lines = purchases.lines(month);
    for (Row& line : returns.lines(month))
        lines.push_back(line.set(inp::clsmark, "a"));
    sortBy(lines, {ipitem::tradedate, ipitem::tradeno});
    std::ranges::move(lines, std::back_inserter(rows));

    // The month's purchases and returns are given as separate sums, neither holding the opening
    // balance.
    return {"rpsupde",
            withItems(context, rows),
            {{textField("lcSupno"), code},
             {textField("lcSupname"), supplier[sup::supname]},
             {textField("lcTel"), supplier[sup::tel1]},
             {textField("lcFax"), supplier[sup::fax1]},
             {textField("lcAddresss"), supplier[sup::addresss]},
             {textField("lcMonthsec"), month},
             {numberField("lnPredebt"), opening},
             {numberField("lnPredent"), purchases.total(purchases.month() == month)},
             {numberField("lnPredent1"), returns.total(returns.month() == month)}}};
}

} // namespace kevra
