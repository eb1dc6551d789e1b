#pragma once

#include "receivables/rules/write_off.h"
#include "shell/context.h"

namespace kevra {

// It adds the currencies as they stand, unconverted.

/// Deposits received less refunds paid. What a refund kept back as a deduction still counts.
Decimal getmoneyback(Database& database, const QString& customer);

} // namespace kevra
