#pragma once

#include "shell/criteria.h"

/// The boxes of the report windows, under the names by which the layouts print them.
namespace kevra::receivable_criteria {

inline constexpr const auto& firstCustomer = criterion::customers.first;
inline constexpr const auto& lastCustomer = criterion::customers.last;
inline constexpr const auto& staffMember = criterion::staffMember;
inline constexpr const auto& department = criterion::department;
inline constexpr const auto& documentKind = criterion::documentKind;
inline constexpr auto firstInvoice = recashtrd::recpno.as("lcBrecpno");
inline constexpr auto lastInvoice = recashtrd::recpno.as("lcErecpno");

struct Period {
    Field<QDate> first;
    Field<QDate> last;

    Expr holds(const Row& criteria, const Expr& date) const { return between(date, criteria[first], criteria[last]); }
};

inline constexpr Period documentDays{dateField("lcBdayno"), dateField("lcEdayno")};
inline constexpr Period contractDays{criterion::lendingDates.first, criterion::lendingDates.last};
inline constexpr Period billedDays{dateField("ldBdayno"), dateField("ldEdayno")};
inline constexpr Period instalmentDays{dateField("cBdayno"), dateField("cEdayno")};

// The options, numbered as their buttons are.
using ComparedDate = ContractDate;
enum class InstalmentState { Paid = 1, Open, Any };
enum class WriteOffOrder { Customer = 1, Invoice };

inline constexpr const auto& contractDate = criterion::contractDate;
inline constexpr auto instalmentState = intField("lnType");
inline constexpr auto writeOffOrder = intField("nOrder");
inline constexpr auto listsEarlier = flagField("llEarlier");

inline Expr ofCustomers(const Row& criteria, const Column& customer)
{
    return inCodeRange(customer, criteria[firstCustomer], criteria[lastCustomer]);
}

} // namespace kevra::receivable_criteria
