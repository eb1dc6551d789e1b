/*
 * Lists the serial records of a contract, a receipt or both through the `rpdisn` layout.
 */
#include "serials/reports/document_serials.h"

#include "base/error.h"
#include "shell/context.h"

namespace kevra {

Report documentSerials(Context& context, const Row& criteria)
{
    const QString contract = criteria[document_serials::contract].trimmed();
    const QString receipt = criteria[document_serials::receipt].trimmed();
    if (contract.isEmpty() && receipt.isEmpty())
        throw Refusal("至少輸入一個租賃單或進貨單");
    // Both sides are cut to the width of the stored column, as a longer number could never equal
    // what a serial holds.
    const Expr wanted = equalsUnlessBlank(pdsn::otradeno, contract.left(pdsn::otradeno.width))
                        && equalsUnlessBlank(pdsn::itradeno, receipt.left(pdsn::itradeno.width));
    return {"rpdisn", context.db().rows(from(pdsn::table).where(wanted).orderBy({pdsn::sno}))};
}

} // namespace kevra
