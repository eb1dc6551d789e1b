#pragma once

#include "framework/report/engine/report.h"
#include "schema/tables.h"
#include "shell/context.h"

namespace kevra {

/// The criteria of the three reports, under the names that their layouts read.
namespace period {
inline constexpr auto firstCustomer = ctm::ctmno.as("lcBctmno");
inline constexpr auto lastCustomer = ctm::ctmno.as("lcEctmno");
inline constexpr auto firstItem = goods::goodno.as("lcBgoodno");
inline constexpr auto lastItem = goods::goodno.as("lcEgoodno");
inline constexpr auto firstContractDay = dateField("lcBdatadate");
inline constexpr auto lastContractDay = dateField("lcEdatadate");
inline constexpr auto firstDay = dateField("ldBdate");
inline constexpr auto lastDay = dateField("ldEdate");
inline constexpr auto staff = rent::salesno.as("lcSalesno");
inline constexpr auto department = rent::deptno.as("lcDeptno");
inline constexpr auto documentKind = rent::tkindno.as("lcTkindno");
inline constexpr auto store = stock::stno.as("lcStno");

enum class ContractDate { Ordered = 1, RentalEnd };
inline constexpr auto contractDate = intField("lnOpkey");
enum class ReturnState { Returned = 1, Outstanding, Either };
inline constexpr auto returnState = intField("lnOpkey");
enum class Deal { Rental = 1, BuyOut, Either };
inline constexpr auto deal = intField("lnDatatype");
} // namespace period

Report periodContracts(Context& context, const Row& criteria);
Report periodIssues(Context& context, const Row& criteria);
Report periodReturns(Context& context, const Row& criteria);

} // namespace kevra
