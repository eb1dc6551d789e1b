/*
 * Copies a supplier's terms into a document header. Address and accounts month go in only where
 * they are blank, while a purchase's payment text is rewritten at each call.
 */
#include "purchasing/rules/supplier_terms.h"

#include "base/text.h"
#include "purchasing/rules/accounts_month.h"
#include "schema/tables.h"

namespace kevra {

namespace {

constexpr int OnDelivery = 1;
constexpr int MonthLength = 6;

void fillAddress(Row& header, const QString& address)
{
    if (header[inp::addresss].isEmpty())
        header.set(inp::addresss, address);
}

} // namespace

void takePurchaseTerms(const Context& context, Row& header, const Row& supplier)
{
    const QString settlement = supplier[sup::paytype] == OnDelivery ? "貨到" : "月結";
    // With 30 days, any pay type other than 1 reads 月結, then 30 padded to the column's width, then
    // 天內期票.
    header.set(inp::payment, QString("%1%2 天內期票").arg(settlement).arg(supplier[sup::payday], sup::payday.width));
    fillAddress(header, context.settings.company().address);
    fillAccountsMonth(context, header, supplier[sup::debtday]);
}

void takeReturnTerms(const Context& context, Row& header, const Row& supplier)
{
    fillAddress(header, supplier[sup::addresss]);
    fillAccountsMonth(context, header, supplier[sup::debtday]);
}

void fillAccountsMonth(const Context& context, Row& header, int closingDay)
{
    // Only the first six characters count, so a value that is blank there is filled even if
    // something follows.
    if (!isBlank(header[inp::monthsec].left(MonthLength)))
        return;
    const QDate date = header[inp::tradedate];
    header.set(inp::monthsec, getdebtm(context.settings, closingDay, date.isValid() ? date : context.today()));
}

} // namespace kevra
