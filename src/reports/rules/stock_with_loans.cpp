/*
 * Lists stock by store together with what is still out on loan. The stock rows are read first and
 * given their store names, then the unsettled issue lines are gathered by item in one query and
 * merged in. Loans are known by item only, so each store's row of an item shows the same loan
 * figures.
 */
#include "reports/rules/stock_with_loans.h"

#include "reports/rules/master_fields.h"
#include "reports/rules/outstanding.h"

namespace kevra {

namespace {

struct Loans {
    Decimal total;
    QStringList holders;
};

QHash<QString, Loans> loansByItem(Context& context, const Expr& ofItems)
{
    const Query unsettled = from(rtopitem::table)
                                .select({rtopitem::goodno, rtopitem::pretdate, outstanding(),
                                         lookup(ctm::ctmname, ctm::ctmno, rtopitem::ctmno)})
                                .where(ofItems && isUnsettled());
    const DateFormat format = context.settings.dateFormat();
    QHash<QString, Loans> loans;
    context.db().each(unsettled, [&](Row&& line) {
        Loans& ofItem = loans[line[rtopitem::goodno]];
        ofItem.total += line[nqty];
        // A line with more back than out lowers the total but names no holder: lines of 3 and -1
        // give a total of 2 and one holder with 3.
        if (line[nqty] > 0) {
            ofItem.holders << line[ctm::ctmname].trimmed() + "  " + formatDate(line[rtopitem::pretdate], format)
                                  + "  ｘ" + line[nqty].toString(0);
        }
    });
    return loans;
}

} // namespace

Rows stockWithLoans(Context& context, const Expr& condition)
{
    // The item's own quantity is renamed to `onHand`, because `dgoods` brings a `quantity` for the
    // store.
    Rows rows = context.db().rows(from(dgoods::table)
                                      .leftJoin(goods::table, goods::goodno == dgoods::goodno)
                                      .selectAll(dgoods::table)
                                      .select({goods::goodname, goods::spec, Expr(goods::quantity).as(onHand)})
                                      .where(condition));
    // Must come before `rows.front()` below, which needs a row.
    if (rows.empty())
        return rows;
    addMasterFields(context.db(), rows, stock::stno, {stock::stname});

    const QString item = rows.front()[dgoods::goodno];
    const bool isOneItem = std::ranges::all_of(rows, [&](const Row& row) { return row[dgoods::goodno] == item; });
    // For a single item only its own issue lines are read; for several, one pass over all
    // unsettled lines replaces a query for each.
    const QHash<QString, Loans> loans = loansByItem(context, isOneItem ? rtopitem::goodno == item : Expr());
    for (Row& row : rows) {
        // An item without loans gets a zero total and no holders.
        const Loans ofItem = loans.value(row[dgoods::goodno]);
        row.put(loanTotal, ofItem.total).put(openLoans, ofItem.holders.join(u',').trimmed());
    }
    return rows;
}

} // namespace kevra
