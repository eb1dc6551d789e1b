/*
 * Works out a customer's deposit balance from two sums made by the database, over `guart` and
 * `bguart`, and subtracts them here.
 */
#include "reports/rules/customer_balances.h"

#include "schema/tables.h"

namespace kevra {

Decimal getmoneyback(Database& database, const QString& customer)
{
    return database.value(from(guart::table).select({sum(guart::totpay)}).where(guart::ctmno == customer)).number()
           - database.value(from(bguart::table).select({sum(bguart::totpay)}).where(bguart::ctmno == customer))
                 .number();
}

} // namespace kevra
