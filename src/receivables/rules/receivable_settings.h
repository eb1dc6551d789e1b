#pragma once

#include "shell/settings.h"

namespace kevra {

/// The cash-book item that receipts are booked to.
inline QString receiptCashBookItem(const Settings& settings)
{
    return settings.get(pos::receivableCashItem).trimmed();
}

inline bool receiptsPostVouchers(const Settings& settings)
{
    return settings.is(pos::receivablesMakeVouchers, u"1");
}

/// Means nothing to the shipped billing statement; a site's own layout may go by it.
inline QString statementMark(const Settings& settings)
{
    return settings.get(pos::statementMark);
}

} // namespace kevra
