#pragma once

#include "shell/criteria.h"

// The boxes of the receivables' report windows, under the names by which the layouts print them; the shared ones are
// in `shell/criteria.h`.

namespace kevra {

// The options, numbered as their buttons are.
enum class InstalmentState { Paid = 1, Open, Any };
enum class WriteOffOrder { Customer = 1, Invoice };

namespace criterion {

inline constexpr DateRange documentDays{dateField("lcBdayno"), dateField("lcEdayno")};
inline constexpr DateRange billedDays{dateField("ldBdayno"), dateField("ldEdayno")};
inline constexpr DateRange instalmentDays{dateField("cBdayno"), dateField("cEdayno")};

inline constexpr auto instalmentState = intField("lnType");
inline constexpr auto writeOffOrder = intField("nOrder");
inline constexpr auto listsEarlier = flagField("llEarlier");

inline Expr ofCustomers(const Row& criteria, const Column& customer)
{
    return customers.holds(criteria, customer);
}

} // namespace criterion

} // namespace kevra
