/*
 * Tests whether a database's books agree with each other by running SQL queries that look for rows
 * breaking a rule, and whether an action left the stored rows as they were. Small builders turn
 * table and column names into query text, and the lists of checks pair that text with a rule.
 * booksBalance runs the pairs within one snapshot and collects the rows found into a test failure.
 * figuresOf and figuresUnchanged need no rules: one turns rows into text grouped by table, the
 * other compares two such collections. Sums and totals are compared as whole ten-thousandths.
 */
#include "support/books.h"

#include "schema/creation.h"
#include "schema/tables.h"

namespace kevra {

namespace {

/// A rule of the books and a query for the rows that break it.
struct Check {
    // Printed after "broken: " when the query returns a row; no row means the rule holds. The
    // query must end where " LIMIT 5" can be appended, so it takes no semicolon and no LIMIT of
    // its own.
    QString rule;
    QString offenders;
};

/// A number in ten-thousandths, which both engines add exactly.
QString units(const QString& number)
{
    // The inner parentheses let callers pass an expression: for "amount + tax - tamount" the whole
    // difference is multiplied, not just its last term. 12.5 becomes 125000.
    return QString("CAST(ROUND((%1) * 10000) AS BIGINT)").arg(number);
}

/// A whole number rounded to a multiple of `step`, halves away from zero.
QString roundedTo(const QString& whole, qint64 step)
{
    // Integer division cuts toward zero, so half a step is first added away from zero: with step
    // 10, 12345 becomes 12350 and -12345 becomes -12350. `whole` is pasted in without parentheses,
    // so it must bind tighter than + and <, as a column, a CAST or a product does.
    return QString("((%1 + CASE WHEN %1 < 0 THEN -%2 ELSE %2 END) / %3 * %3)").arg(whole).arg(step / 2).arg(step);
}

/// The rows of `table` whose `field` is not the sum of their parts. `parts` selects the same keys, then a number.
QString totalDiffers(const QString& table, const QString& keys, const QString& field, const QString& parts)
{
    // The column list after WITH renames the columns of `parts` by position, so "rtradeno, rpkno,
    // goodno, tradeqty" can be joined on "tradeno, pkno, goodno". The left join keeps rows without
    // parts, whose field must then be 0. Parts whose keys match no row of `table` are not reported
    // here; the rules about lines and their headers look for those.
    return QString("WITH parts (%2, part) AS (%4)"
                   " SELECT %2, %3, COALESCE(expected, 0) / 10000.0 AS expected FROM %1"
                   " LEFT JOIN (SELECT %2, SUM(%5) AS expected FROM parts GROUP BY %2) AS sums USING (%2)"
                   " WHERE %6 <> COALESCE(expected, 0)")
        .arg(table, keys, field, parts, units("part"), units(field));
}

/// The amount decimals are a setting that may change between two documents, so any one of them may have been used.
QString amountDiffers(const QString& header, const QString& lines, const QString& quantity)
{
    // Multiplying two numbers in ten-thousandths gives hundred-millionths, so step 10'000 rounds
    // to four decimals and 100'000'000 to none; dividing by 10000 returns to ten-thousandths. For
    // 1.5 at a price of 2.25 the product is 337500000. Step 1'000'000 makes it 338000000, which
    // gives 33800, or 3.38.
    QStringList sums;
    QStringList names;
    for (qint64 step = 10'000; step <= 100'000'000; step *= 10) {
        sums << QString("SUM(%1 / 10000) AS by%2").arg(roundedTo("product", step)).arg(step);
        names << QString("COALESCE(by%1, 0)").arg(step);
    }
    // The amount has to equal one of the five sums, and each sum rounds all lines of the document
    // to the same number of decimals. Without lines every sum is 0, so the amount must be 0 too.
    return QString("SELECT tradeno, amount FROM %6 LEFT JOIN (SELECT tradeno, %1"
                   " FROM (SELECT tradeno, %2 * %3 AS product FROM %7) AS products GROUP BY tradeno) AS sums"
                   " USING (tradeno) WHERE %4 NOT IN (%5)")
        .arg(sums.join(", "), units(quantity), units("saleprice"), units("amount"), names.join(", "), header, lines);
}

// The difference is taken first and rounded afterwards, so a deviation below half a ten-thousandth
// does not count.
QString taxedTotalDiffers(const QString& header)
{
    return QString("SELECT tradeno, amount, tax, tamount FROM %1 WHERE %2 <> 0")
        .arg(header, units("amount + tax - tamount"));
}

/// Stock has three decimals, and each line is rounded by itself.
QString storeStockDiffers(Stocktaking stocktaking)
{
    // The stock row enters with its sign turned, so a balanced store and item add up to 0: stock 7
    // after buying 10, issuing 4 and taking back 1 gives -7 + 10 - 4 + 1. Stacking the rows with
    // UNION ALL instead of joining them also reports movements that have no stock row. Purchase
    // lines without a header are counted under the store ''. A positive `missing` means the
    // documents give more than the stock row shows.
    return QString("SELECT stno, goodno, SUM(%1) / 10000.0 AS missing FROM ("
                   " SELECT stno, goodno, -quantity AS moved FROM dgoods"
                   " UNION ALL SELECT stno, goodno, -tradeqty FROM rtopitem"
                   " UNION ALL SELECT stno, goodno, tradeqty FROM rtobitem"
                   "%2"
                   " UNION ALL SELECT COALESCE(inp.stno, ''), goodno, tradeqty"
                   "  FROM ipitem LEFT JOIN inp USING (tradeno)"
                   " UNION ALL SELECT COALESCE(inpback.stno, ''), goodno, -tradeqty"
                   "  FROM ibitem LEFT JOIN inpback USING (tradeno)"
                   ") AS movements GROUP BY stno, goodno HAVING SUM(%1) <> 0")
        .arg(roundedTo(units("moved"), 10),
             stocktaking == Stocktaking::Counted ? " UNION ALL SELECT stno, goodno, tradeqty FROM sgitem" : "");
}

// Several columns in `keys`, separated by commas, are tested as one combined key.
QString repeats(const QString& table, const QString& keys)
{
    return QString("SELECT %2 FROM %1 GROUP BY %2 HAVING COUNT(*) > 1").arg(table, keys);
}

/// The lines without a header, and those for which `fault` holds; it calls them `l` and their header `h`.
QString faultyLines(const QString& lines, const QString& header, const QString& fault)
{
    // Without a header the columns of `h` are null and a comparison in `fault` would not be true,
    // hence the separate test for a missing header. `fault` stands last after OR, so it may hold
    // both AND and OR without parentheses.
    return QString("SELECT l.tradeno, l.line_no FROM %1 AS l LEFT JOIN %2 AS h ON h.tradeno = l.tradeno"
                   " WHERE h.tradeno IS NULL OR %3")
        .arg(lines, header, fault);
}

// `copies` names columns that exist under the same name in the lines and in the header. A key only
// has to lie between 1 and the header's imaxno, so gaps pass here; repeated keys are left to
// misnumbered and repeats.
QString faultyItemLines(const QString& lines, const QString& header, const QStringList& copies)
{
    QString fault = "l.goodno = '' OR l.pkno NOT BETWEEN 1 AND h.imaxno";
    for (const QString& field : copies)
        fault += QString(" OR l.%1 <> h.%1").arg(field);
    return faultyLines(lines, header, fault);
}

// Unlike faultyItemLines, this makes no demand on pkno, but a quantity or line number of 0 is a
// fault.
QString faultyPurchaseLines(const QString& lines, const QString& header)
{
    return faultyLines(lines, header,
                       "l.goodno = '' OR l.tradeqty = 0 OR l.line_no = 0 OR l.supno <> h.supno"
                       " OR l.tradedate <> h.tradedate OR l.curtype <> h.curtype OR l.exrate <> h.exrate");
}

/// The lines of `lines` that break `fault`, have no document, or whose number is none of `numbers` (a query of one
/// column named number). An anti-join, since a server that cannot hash the numbers would read them all once for every
/// line.
QString unmatchedLines(const QString& lines, const QString& fault, const QString& numbers)
{
    // `numbers` should return each number once, as the callers do with DISTINCT; otherwise a
    // faulty line would be listed once for every match. `fault` stands before an OR, so conditions
    // joined by AND keep their meaning. It may use bare column names, since the joined query only
    // has the column number.
    return QString("SELECT l.cashino, l.tradeno FROM %1 AS l LEFT JOIN (%3) AS known ON known.number = l.cashino"
                   " WHERE %2 OR l.tradeno = '' OR known.number IS NULL")
        .arg(lines, fault, numbers);
}

QString faultyPaymentLines(const QString& lines, const QString& fault)
{
    return unmatchedLines(lines, fault, "SELECT DISTINCT cashino AS number FROM cashout");
}

// For whole numbers, a minimum of 1, a maximum equal to the count and no repeats leave only 1 to
// n. The test for repeats is needed because 1, 1, 3 has the right minimum and maximum. pkno only
// has to be distinct, so it may have gaps.
QString misnumbered(const QString& lines)
{
    return QString("SELECT tradeno FROM %1 GROUP BY tradeno HAVING MIN(line_no) <> 1 OR MAX(line_no) <> COUNT(*)"
                   " OR COUNT(DISTINCT line_no) <> COUNT(*) OR COUNT(DISTINCT pkno) <> COUNT(*)")
        .arg(lines);
}

// Adds up columns within one row, where totalDiffers adds up rows of another table. `parts` is
// joined directly to " - totpay", so it has to be a plain chain of added terms.
QString sumDiffers(const QString& table, const QString& key, const QString& parts)
{
    return QString("SELECT %2, totpay FROM %1 WHERE %3 <> 0").arg(table, key, units(parts + " - totpay"));
}

/// The rows of `table` whose `stamp` is not the one of the `source` row with the same `key`; blank without one.
QString stampDiffers(const QString& table, const QString& key, const QString& stamp, const QString& source)
{
    // The key and the stamp must have the same names in both tables. Only rows of `table` are
    // examined, so a `source` row that nothing in `table` matches is not reported.
    return QString("SELECT t.%2, t.%3 FROM %1 AS t LEFT JOIN %4 AS s ON s.%2 = t.%2 WHERE t.%3 <> COALESCE(s.%3, '')")
        .arg(table, key, stamp, source);
}

// `receiptNumber` is an expression over recashin, not over the lines. The instalment lines are
// compared with the first ten characters of the receipt numbers, less trailing spaces. Cutting may
// make two numbers equal, and DISTINCT then keeps a line from being listed twice.
QString faultyWriteOffs(const QString& lines, const QString& receiptNumber)
{
    return unmatchedLines(lines, "l.tpay = 0",
                          QString("SELECT DISTINCT %1 AS number FROM recashin").arg(receiptNumber));
}

// Only the rule on a store's stock depends on `stocktaking`. The rules lean on one another: the
// totals skip parts that match no row, which the line rules report, and the uniqueness rules cover
// keys that the joins match on.
std::vector<Check> checks(Stocktaking stocktaking)
{
    // A write-off line with tpay 100 and tdis 5 adds 5 to a contract's discount and 95 to its
    // moneypay, while an instalment takes tpay whole. Return lines reach their contract line
    // through the issue line they name. The front-desk rule passes a subquery as the table, to
    // narrow it to receipts written off against such sales, and adds up both kinds of write-off.
    // The clsmark rule compares two truth values, so it finds a mark without a payment as well as
    // a payment without a mark.
    return {
        // Contracts, issues and returns
        {"a contract's amount is the sum of its rounded lines", amountDiffers("rent", "rentitem", "rentqty")},
        {"a contract's total is amount plus tax", taxedTotalDiffers("rent")},
        {"a contract line's issued quantity is the sum of its issue lines",
         totalDiffers("rentitem", "tradeno, pkno, goodno", "brqty",
                      "SELECT rtradeno, rpkno, goodno, tradeqty FROM rtopitem")},
        {"an issue line's returned quantity is the sum of its return lines",
         totalDiffers("rtopitem", "tradeno, pkno, goodno", "retqty",
                      "SELECT otradeno, opkno, goodno, tradeqty FROM rtobitem")},
        {"a contract line's returned quantity is the sum of the returns of its issue lines",
         totalDiffers("rentitem", "tradeno, pkno, goodno", "reqty",
                      "SELECT i.rtradeno, i.rpkno, r.goodno, r.tradeqty FROM rtobitem AS r"
                      " JOIN rtopitem AS i ON i.tradeno = r.otradeno AND i.pkno = r.opkno")},
        {"contract numbers are unique", repeats("rent", "tradeno")},
        {"issue numbers are unique", repeats("rtoutp", "tradeno")},
        {"return numbers are unique", repeats("rtoutpb", "tradeno")},
        {"contract lines count from 1 and have keys of their own", misnumbered("rentitem")},
        {"issue lines count from 1 and have keys of their own", misnumbered("rtopitem")},
        {"return lines count from 1 and have keys of their own", misnumbered("rtobitem")},
        {"instalments have keys of their own", repeats("rentitemd", "tradeno, pkno")},
        {"contract lines agree with their header",
         faultyItemLines("rentitem", "rent", {"ctmno", "salesno", "brdate", "erdate"})},
        {"issue lines agree with their header", faultyItemLines("rtopitem", "rtoutp", {"ctmno", "salesno", "deptno"})},
        {"return lines agree with their header",
         faultyItemLines("rtobitem", "rtoutpb", {"ctmno", "salesno", "deptno"})},
        {"instalments agree with their header", faultyLines("rentitemd", "rent", "l.pkno NOT BETWEEN 1 AND h.imaxno2")},
        {"no return line has quantity 0", "SELECT tradeno, pkno FROM rtobitem WHERE tradeqty = 0"},

        // Receipts, deposits and refunds
        {"a contract's discount is the sum of its write-off lines",
         totalDiffers("rent", "tradeno", "discount", "SELECT tradeno, tdis FROM recashtra")},
        {"a contract's paid amount is the sum of its write-off lines less their discounts",
         totalDiffers("rent", "tradeno", "moneypay", "SELECT tradeno, tpay - tdis FROM recashtra")},
        {"an instalment's paid amount is the sum of its write-off lines",
         totalDiffers("rentitemd", "tradeno, pkno", "moneypay", "SELECT tradeno, pkno, tpay FROM recashtrd")},
        // The front desk writes a receipt for what the sale settled and writes it off at once; a back-office
        // receipt may keep a part for later.
        {"a front-desk receipt writes off exactly its total",
         totalDiffers("(SELECT cashino, totpay FROM recashin WHERE cashino IN (SELECT t.cashino FROM recashtra AS t"
                      " JOIN rent AS c ON c.tradeno = t.tradeno WHERE c.tkindno = '前台收銀')) AS receipts",
                      "cashino", "totpay",
                      "SELECT cashino, tpay FROM recashtra"
                      " UNION ALL SELECT RTRIM(SUBSTR(cashino, 1, 10)), tpay FROM recashtrd")},
        {"a receipt's total is the sum of its payments",
         sumDiffers("recashin", "cashino", "cashpay + ttpay + checkpay + dispay + preapy + oth1pay + oth2pay")},
        {"a deposit's total is the sum of its payments", sumDiffers("guart", "grtno", "cashpay + ttpay + checkpay")},
        {"a refund's total is the sum of its payments", sumDiffers("bguart", "bgrtno", "cashpay + ttpay + checkpay")},
        {"receipt numbers are unique", repeats("recashin", "cashino")},
        {"deposit numbers are unique", repeats("guart", "grtno")},
        {"refund numbers are unique", repeats("bguart", "bgrtno")},
        {"a receipt names a contract once", repeats("recashtra", "cashino, tradeno")},
        {"a receipt names an instalment once", repeats("recashtrd", "cashino, tradeno, pkno")},
        // The front desk names its sale on a receipt of nothing too.
        {"contract write-offs have a receipt and an amount, unless the receipt has none",
         unmatchedLines("recashtra", "l.tpay = 0 AND l.cashino NOT IN (SELECT cashino FROM recashin WHERE totpay = 0)",
                        "SELECT DISTINCT cashino AS number FROM recashin")},
        {"instalment write-offs have a receipt and an amount",
         faultyWriteOffs("recashtrd", "RTRIM(SUBSTR(cashino, 1, 10))")},
        {"a contract has one deposit at most", repeats("guart", "tradeno")},
        {"a contract carries its deposit's number", stampDiffers("rent", "tradeno", "grtno", "guart")},
        {"a contract carries its deposit's total",
         totalDiffers("rent", "tradeno", "depcash", "SELECT tradeno, totpay FROM guart")},
        {"a deposit has one refund at most", repeats("bguart", "grtno")},
        {"a deposit carries its refund's number", stampDiffers("guart", "grtno", "bgrtno", "bguart")},

        // Purchases, purchase returns and supplier payments
        {"a purchase's amount is the sum of its rounded lines", amountDiffers("inp", "ipitem", "tradeqty")},
        {"a purchase return's amount is the sum of its rounded lines", amountDiffers("inpback", "ibitem", "tradeqty")},
        {"a purchase's total is amount plus tax", taxedTotalDiffers("inp")},
        {"a purchase return's total is amount plus tax", taxedTotalDiffers("inpback")},
        {"purchase lines agree with their header", faultyPurchaseLines("ipitem", "inp")},
        {"purchase return lines agree with their header", faultyPurchaseLines("ibitem", "inpback")},
        {"purchase numbers are unique", repeats("inp", "tradeno")},
        {"purchase return numbers are unique", repeats("inpback", "tradeno")},
        {"payment numbers are unique", repeats("cashout", "cashino")},
        {"a purchase's discount is the sum of its payment lines",
         totalDiffers("inp", "tradeno", "discount", "SELECT tradeno, tdis FROM cashotra")},
        {"a purchase's paid amount is the sum of its payment lines less their discounts",
         totalDiffers("inp", "tradeno", "moneypay", "SELECT tradeno, tpay - tdis FROM cashotra")},
        {"a purchase return counts as paid only while a payment sets it off",
         "SELECT tradeno, clsmark FROM inpback WHERE (clsmark = 'Y') <> (tradeno IN (SELECT tradeno FROM cashotrb))"},
        {"a payment's total is the sum of its amounts",
         sumDiffers("cashout", "cashino", "cashpay + checkpay + dispay + prepay + backpay")},
        {"a payment names a purchase once", repeats("cashotra", "cashino, tradeno")},
        {"a purchase return is set off once", repeats("cashotrb", "tradeno")},
        {"purchase write-offs have a payment and an amount", faultyPaymentLines("cashotra", "tpay = 0")},
        {"return write-offs have a payment and a tick", faultyPaymentLines("cashotrb", "NOT cashmark")},

        // Stocktaking
        {"a sheet line's difference is its count less its book quantity",
         QString("SELECT tradeno, pkno FROM sgitem WHERE %1 <> 0").arg(units("factqty - baseqty - tradeqty"))},
        {"sheet lines have a sheet, an item and a key of their own",
         "SELECT l.tradeno, l.pkno FROM sgitem AS l LEFT JOIN sgoods AS h ON h.tradeno = l.tradeno"
         " WHERE h.tradeno IS NULL OR l.goodno = '' OR l.pkno NOT BETWEEN 1 AND h.imaxno"},
        {"a sheet names a line key once", repeats("sgitem", "tradeno, pkno")},
        {"sheet numbers are unique", repeats("sgoods", "tradeno")},

        // Stock
        {"a store's stock is the sum of the documents", storeStockDiffers(stocktaking)},
        {"a store has one row for an item", repeats("dgoods", "stno, goodno")},
        {"an item's stock is the sum of its stores",
         totalDiffers("goods", "goodno", "quantity", "SELECT goodno, quantity FROM dgoods")},
    };
}

/// Contracts whose tax is not what a save recomputes: 5 per cent of the amount in whole units, halves away from zero,
/// for a triplicate invoice, else 0.
Check contractTaxComputed()
{
    // The amount in ten-thousandths times 5 is a hundred times the tax, so one whole unit of tax
    // is 1'000'000 here, and the division by 100 comes after rounding. An amount of 250 gives
    // 2500000, then 12500000, rounded to 13000000, and finally 130000, a tax of 13.
    const QString computed =
        QString("CASE WHEN taxmark = 1 THEN %1 / 100 ELSE 0 END").arg(roundedTo(units("amount") + " * 5", 1'000'000));
    return {"a contract's tax is computed from its amount",
            QString("SELECT tradeno, taxmark, amount, tax FROM rent WHERE %1 <> %2").arg(units("tax"), computed)};
}

/// What a save leaves behind by design, or what belongs to other books.
bool isLeftBehind(const Table& table)
{
    // figuresOf skips these tables, so a change in them never fails figuresUnchanged. The names
    // must match the table labels exactly; a table not listed here is compared in full, except for
    // dgoods rows with quantity 0.
    static const std::set<QString> names{"seqno",   "iseqno",    "ibseqno",  "reseqno", "rentseqno",
                                         "crseqno", "crwkseqno", "sveseqno", "checkin", "checkout",
                                         "cash",    "cashi",     "syskvlog"};
    return names.contains(table.label());
}

/// Posted vouchers keep the totals of their receipt or payment; those of the voucher screen add up.
std::vector<Check> cashBookChecks()
{
    // A blank cashino2 marks a voucher of the cash book's own; other vouchers are held only to the
    // first two rules. tpricea and tpriceb exist in both tables, so the same expression serves for
    // the lines inside the subquery and for the voucher outside it. An own voucher without lines
    // must have totals of 0.
    return {
        {"voucher numbers are unique", repeats("cash", "tradeno")},
        {"voucher lines carry their voucher's number and date",
         faultyLines("cashi", "cash", "l.datadate <> h.datadate")},
        {"a voucher of the cash book's own has numbered lines with an item",
         faultyLines("cashi", "cash", "h.cashino2 = '' AND (l.line_no = 0 OR l.itemno = '')")},
        {"a voucher of the cash book's own totals its lines",
         QString("SELECT tradeno, tpricea, tpriceb FROM cash LEFT JOIN (SELECT tradeno, SUM(%1) AS income,"
                 " SUM(%2) AS expense FROM cashi GROUP BY tradeno) AS sums USING (tradeno)"
                 " WHERE cashino2 = '' AND (%1 <> COALESCE(income, 0) OR %2 <> COALESCE(expense, 0))")
             .arg(units("tpricea"), units("tpriceb"))},
    };
}

/// What the purchasing postings keep besides the running totals above.
std::vector<Check> purchasingChecks()
{
    return {
        {"no item's average cost is below zero", "SELECT goodno, cost FROM goods WHERE cost < 0"},
    };
}

// Besides filling failure messages, this text stands for the row itself in figuresOf: two rows of
// a table count as equal when all their columns print alike.
QString described(const Row& row)
{
    QStringList fields;
    for (const Column& column : row.columns())
        fields << column.label() + "=" + row.value(column).text();
    return fields.join(", ");
}

} // namespace

testing::AssertionResult booksBalance(Database& database)
{
    // AsTyped leaves out the rule from contractTaxComputed, so a contract's tax may be any number
    // as long as amount plus tax gives the total.
    return booksBalance(database, ContractTax::AsTyped);
}

testing::AssertionResult booksBalance(Database& database, Stocktaking stocktaking)
{
    return booksBalance(database, ContractTax::AsTyped, stocktaking);
}

testing::AssertionResult booksBalance(Database& database, ContractTax tax, Stocktaking stocktaking)
{
    std::vector<Check> all = checks(stocktaking);
    std::ranges::move(purchasingChecks(), std::back_inserter(all));
    // A test may take the cash book's lines away to make a posting fail.
    if (database.tableNames().contains(cashi::table.label()))
        std::ranges::move(cashBookChecks(), std::back_inserter(all));
    if (tax == ContractTax::Computed)
        all.push_back(contractTaxComputed());
    QString faults;
    // The loop does not stop at the first broken rule, so one failure names them all.
    database.snapshot([&] {
        for (const Check& check : all) {
            // At most five rows are shown for a rule, so five rows in the message may stand for
            // more.
            const Rows offenders = database.execute(check.offenders + " LIMIT 5");
            if (!offenders.empty())
                faults += "\nbroken: " + check.rule;
            for (const Row& row : offenders)
                faults += "\n    " + described(row);
        }
    });
    // << binds tighter than ?:, so the text is attached to the failure only.
    return faults.isEmpty() ? testing::AssertionSuccess() : testing::AssertionFailure() << faults.toStdString();
}

Figures figuresOf(Database& database)
{
    Figures figures;
    database.snapshot([&] {
        for (const Table* table : allTables()) {
            if (isLeftBehind(*table))
                continue;
            for (const Row& row : database.rows(from(*table))) {
                // A stock row with quantity 0 counts the same as no row, so an action that is
                // undone but leaves an empty stock row behind still compares equal. A table that
                // contributes no rows gets no entry in the result.
                if (table != &dgoods::table || !row[dgoods::quantity].isZero())
                    figures[table->label()].insert(described(row));
            }
        }
    });
    return figures;
}

// `before` has to come from figuresOf, called ahead of the action under test, so that both sides
// describe rows and skip tables in the same way.
testing::AssertionResult figuresUnchanged(const Figures& before, Database& database)
{
    const Figures after = figuresOf(database);
    QString faults;
    // Reports the rows that `these` holds more often than `those`. Equal rows are counted, not
    // just looked up, so losing one of two identical rows is noticed.
    const auto differences = [&](const Figures& these, const Figures& those, const QString& change) {
        for (const auto& [table, rows] : these) {
            const auto found = those.find(table);
            // upper_bound jumps past all copies of a row, so each distinct row is reported once
            // however often it occurs.
            for (auto row = rows.begin(); row != rows.end(); row = rows.upper_bound(*row)) {
                // A table may be absent from `those` when it had no rows to record, so that case
                // is tested before `found` is dereferenced.
                if (found == those.end() || found->second.count(*row) < rows.count(*row))
                    faults += QString("\n%1 %2: %3").arg(change, table, *row);
            }
        }
    };
    // Both directions are needed, since each call only sees what its first argument has in excess.
    // A changed row appears twice: its old text as gone and its new text as new.
    differences(before, after, "gone from");
    differences(after, before, "new in");
    return faults.isEmpty() ? testing::AssertionSuccess() : testing::AssertionFailure() << faults.toStdString();
}

} // namespace kevra
