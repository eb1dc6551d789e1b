#pragma once

#include "report/engine/report.h"
#include "shell/context.h"

namespace kevra {

// Lines by date and document, as stored. A document's tax stands on its last line, so that the column adds up.
Report periodPurchases(Context& context, const Row& criteria);
Report periodPurchaseReturns(Context& context, const Row& criteria);

/// Numbered as the options are.
enum class PaymentListing { ByDay = 1, BySupplier, Plain, Cheques };

QString paymentLayout(PaymentListing listing);
Report periodPayments(Context& context, const Row& criteria);

} // namespace kevra
