#pragma once

#include "shell/context.h"

namespace kevra {

/// The item's stock over all stores, beside the `quantity` of one store.
inline constexpr auto onHand = numberField("onHand", 13, 3);
/// What all customers still hold of the item.
inline constexpr auto loanTotal = numberField("loanTotal", 13, 4);
/// Who holds it, until when and how many: "大同營造  2024.03.10  ｘ3,永豐工程    ｘ1".
inline constexpr auto openLoans = textField("openLoans");

/// The `dgoods` rows that meet a condition on `dgoods` and `goods`, in stored order, with the item's `goodname` and
/// `spec`, the store's `stname` and the three fields above.
Rows stockWithLoans(Context& context, const Expr& condition);

} // namespace kevra
