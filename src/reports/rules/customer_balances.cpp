#include "reports/rules/customer_balances.h"

#include "receivables/rules/write_off.h"
#include "schema/tables.h"

namespace kevra {

Decimal getunpay(Context& context, const QString& customer)
{
    const int decimals = context.settings.decimals().amount;
    const Expr balance = contractBalance();
    Decimal unpaid;
    context.db().each(from(rent::table).select({balance}).where(rent::ctmno == customer && balance != 0),
                      [&](Row&& contract) { unpaid += contract.at(0).number().rounded(decimals); });
    return unpaid;
}

Decimal getmoneyback(Database& database, const QString& customer)
{
    return database.value(from(guart::table).select({sum(guart::totpay)}).where(guart::ctmno == customer)).number()
           - database.value(from(bguart::table).select({sum(bguart::totpay)}).where(bguart::ctmno == customer))
                 .number();
}

} // namespace kevra
