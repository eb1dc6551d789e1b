#pragma once

#include "schema/tables.h"
#include "store/expr.h"
#include "store/row.h"

/// The boxes of the report windows, under the names by which the layouts print them.
namespace kevra::receivable_criteria {

inline constexpr auto firstCustomer = ctm::ctmno.as("lcBctmno");
inline constexpr auto lastCustomer = ctm::ctmno.as("lcEctmno");
inline constexpr auto staffMember = sales::salesno.as("lcSalesno");
inline constexpr auto department = rent::deptno.as("lcDeptno");
inline constexpr auto documentKind = tkind::tkindno.as("lcTkindno");
inline constexpr auto firstInvoice = recashtrd::recpno.as("lcBrecpno");
inline constexpr auto lastInvoice = recashtrd::recpno.as("lcErecpno");

struct Period {
    Field<QDate> first;
    Field<QDate> last;

    Expr holds(const Row& criteria, const Expr& date) const { return between(date, criteria[first], criteria[last]); }
};

inline constexpr Period documentDays{dateField("lcBdayno"), dateField("lcEdayno")};
inline constexpr Period contractDays{dateField("lcBdatadate"), dateField("lcEdatadate")};
inline constexpr Period billedDays{dateField("ldBdayno"), dateField("ldEdayno")};
inline constexpr Period instalmentDays{dateField("cBdayno"), dateField("cEdayno")};

// The options, numbered as their buttons are.
enum class ComparedDate { Ordered = 1, RentalEnd };
enum class InstalmentState { Paid = 1, Open, Any };
enum class WriteOffOrder { Customer = 1, Invoice };

inline constexpr auto contractDate = intField("lnOpkey");
inline constexpr auto instalmentState = intField("lnType");
inline constexpr auto writeOffOrder = intField("nOrder");
inline constexpr auto listsEarlier = flagField("llEarlier");

inline Expr ofCustomers(const Row& criteria, const Column& customer)
{
    return inCodeRange(customer, criteria[firstCustomer], criteria[lastCustomer]);
}

} // namespace kevra::receivable_criteria
