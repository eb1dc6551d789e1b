/*
 * Builds the report of suspended customers: those with stopmk 1, within the code range and of the
 * given kind, where a blank kind sets no condition.
 */
#include "partners/reports/customer_lists.h"

#include "shell/context.h"

namespace kevra {

Report suspendedCustomers(Context& context, const Row& criteria)
{
    const Expr wanted = between(ctm::ctmno, criteria[customer_list::from], criteria[customer_list::to])
                        && equalsUnlessBlank(ctm::ctmkname, criteria[customer_list::kind]) && ctm::stopmk == 1;
    return {"rpctmstop", context.db().rows(from(ctm::table).where(wanted))};
}

} // namespace kevra
