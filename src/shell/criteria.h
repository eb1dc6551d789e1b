#pragma once

#include "schema/tables.h"
#include "store/expr.h"
#include "store/row.h"

// The criteria that the report windows of several areas share, under the names by which the layouts print them.
// Each is declared here once.
//
// A report compares a code only as far as the criterion goes: blank takes every code, and "A" also takes "A1".
// For one code that is beginsWith().

namespace kevra {

struct CodeRange {
    Field<QString> first;
    Field<QString> last;

    /// Up to "A" also takes "A1".
    Expr holds(const Row& criteria, const Expr& code) const;
    /// Up to "A" does not take "A1".
    Expr holdsWhole(const Row& criteria, const Expr& code) const;
};

struct DateRange {
    Field<QDate> first;
    Field<QDate> last;

    Expr holds(const Row& criteria, const Expr& date) const;
};

/// The top, middle and sub-class of the items.
struct ClassBoxes {
    Field<QString> top;
    Field<QString> middle;
    Field<QString> sub;

    /// Conditions on `goods`.
    Expr begin(const Row& criteria) const;
    Expr equal(const Row& criteria) const;
};

// The options, numbered as their buttons are.
enum class DataType { Rental = 1, BuyOut, All };
enum class ContractDate { Ordered = 1, RentalEnd };

/// Whether a document with this `buyout` flag is of the chosen data type.
Expr isOfDataType(const Row& criteria, const Column& buyout);

namespace criterion {

constexpr CodeRange rangeOf(const Field<QString>& key, std::string_view first, std::string_view last)
{
    return {key.as(first), key.as(last)};
}

inline constexpr CodeRange items = rangeOf(goods::goodno, "lcBgoodno", "lcEgoodno");
inline constexpr CodeRange customers = rangeOf(ctm::ctmno, "lcBctmno", "lcEctmno");
inline constexpr CodeRange suppliers = rangeOf(sup::supno, "lcBsupno", "lcEsupno");
inline constexpr CodeRange staff = rangeOf(sales::salesno, "lcBsalesno", "lcEsalesno");
inline constexpr CodeRange invoices = rangeOf(rent::recpno, "lcBrecpno", "lcErecpno");
inline constexpr DateRange period{dateField("ldBdate"), dateField("ldEdate")};
inline constexpr DateRange lendingDates{dateField("lcBdatadate"), dateField("lcEdatadate")};

inline constexpr ClassBoxes classes{goods::kindno.as("lcKindno"), goods::mkindno.as("lcMkindno"),
                                    goods::skindno.as("lcSkindno")};

inline constexpr auto store = stock::stno.as("lcStno");
inline constexpr auto staffMember = sales::salesno.as("lcSalesno");
inline constexpr auto department = rent::deptno.as("lcDeptno");
inline constexpr auto documentKind = tkind::tkindno.as("lcTkindno");
inline constexpr auto dataType = intField("lnDatatype");
/// A ContractDate.
inline constexpr auto contractDate = intField("lnOpkey");

} // namespace criterion

} // namespace kevra
