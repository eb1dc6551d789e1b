#pragma once

#include "shell/context.h"

namespace kevra {

// Both add the currencies as they stand, unconverted.

/// What the customer's contracts still owe, each rounded to the amount decimals. An overpaid one lowers it.
Decimal getunpay(Context& context, const QString& customer);
/// Deposits received less refunds paid. What a refund kept back as a deduction still counts.
Decimal getmoneyback(Database& database, const QString& customer);

} // namespace kevra
