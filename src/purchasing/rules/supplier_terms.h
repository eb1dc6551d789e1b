#pragma once

#include "shell/context.h"

namespace kevra {

/// What a goods-received document takes from its `sup` row: always the payment terms; the company's own address and
/// the accounts month where they are blank.
void takePurchaseTerms(const Context& context, Row& header, const Row& supplier);
/// What a return takes where it is blank: the supplier's address and the accounts month.
void takeReturnTerms(const Context& context, Row& header, const Row& supplier);
void fillAccountsMonth(const Context& context, Row& header, int closingDay);

} // namespace kevra
