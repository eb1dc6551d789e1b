#pragma once

#include "schema/tables.h"
#include "store/expr.h"

namespace kevra {

/// What is still out of an issue line; negative when more has come back than went out.
inline constexpr auto nqty = rtopitem::tradeqty.as("nqty");

inline Expr outstanding()
{
    return (rtopitem::tradeqty - rtopitem::retqty).as(nqty);
}

inline Expr isUnsettled()
{
    return rtopitem::tradeqty != rtopitem::retqty;
}

} // namespace kevra
