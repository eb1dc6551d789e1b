/*
 * Finds the documents a supplier payment can still settle and works out what is owed on them. Both
 * kinds go through one loader, which takes its columns from PurchaseTables and its test for
 * openness from the caller. The amount owed is computed from total, payments and discount each
 * time.
 */
#include "purchasing/rules/open_items.h"

#include "purchasing/rules/purchase_settings.h"
#include "purchasing/rules/purchase_tables.h"
#include "receivables/rules/write_off.h"

namespace kevra {

namespace {

/// A document without a currency is in the local one.
Expr inCurrencyOf(const Settings& settings, const Row& payment, const Column& currency)
{
    // An empty condition leaves documents of every currency in.
    if (!paymentsKeepToOneCurrency(settings))
        return {};
    return when(currency == "", settings.localCurrency(), currency) == payment[cashout::curtype];
}

void load(Context& context, const Row& payment, const PurchaseTables& tables, const Expr& isOpen, Lines& lines)
{
    const Query open = from(tables.headers)
                           .select({tables.number()})
                           .where(tables.inHeader(inp::supno) == payment[cashout::supno] && isOpen)
                           .where(equalsUnlessBlank(tables.inHeader(inp::monthsec), payment[cashout::monthsec]))
                           .where(inCurrencyOf(context.settings, payment, tables.inHeader(inp::curtype)))
                           .orderBy({tables.number()});
    const Rows documents = context.db().rows(open);
    // Only the document numbers are carried over; the amounts to write off start out blank.
    lines.rows.clear();
    for (const Row& document : documents)
        lines.append().copy(document, {inp::tradeno});
}

} // namespace

Decimal unpaidAmount(const Row& purchase)
{
    // A total of 1000 with 600 paid and 50 discount leaves 350; an overpaid document gives a
    // negative amount.
    return purchase[inp::tamount] - purchase[inp::moneypay] - purchase[inp::discount];
}

Decimal unpaidOn(Database& database, const QString& number)
{
    const std::optional<Row> purchase = database.find(inp::tradeno, number);
    return purchase ? unpaidAmount(*purchase) : 0;
}

Expr purchaseIsOpen()
{
    // The same sum as unpaidAmount, as a query condition; the two must change together.
    return inp::tamount - inp::moneypay - inp::discount != 0;
}

Expr purchaseReturnIsOpen()
{
    return inpback::paymark == int(ReturnOpen);
}

void loadOpenItems(Context& context, const Row& header, Lines& purchases, Lines& returns)
{
    load(context, header, Purchases, purchaseIsOpen(), purchases);
    load(context, header, PurchaseReturns, purchaseReturnIsOpen(), returns);
}

void spreadPayment(Database& database, const Row& header, Lines& purchases)
{
    spreadOver(purchases, header[cashout::dispay], paymentSplit().sum(header),
               [&](const QString& number) { return unpaidOn(database, number); });
}

} // namespace kevra
