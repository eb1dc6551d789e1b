#pragma once

#include "report/engine/report.h"
#include "shell/context.h"
#include "shell/criteria.h"

namespace kevra {

/// The criteria of the three reports, under the names that their layouts read; the shared ones are in `criterion`.
namespace period {
inline constexpr const auto& firstCustomer = criterion::customers.first;
inline constexpr const auto& lastCustomer = criterion::customers.last;
inline constexpr const auto& firstItem = criterion::items.first;
inline constexpr const auto& lastItem = criterion::items.last;
inline constexpr const auto& firstContractDay = criterion::lendingDates.first;
inline constexpr const auto& lastContractDay = criterion::lendingDates.last;
inline constexpr const auto& firstDay = criterion::period.first;
inline constexpr const auto& lastDay = criterion::period.last;
inline constexpr const auto& staff = criterion::staffMember;
inline constexpr const auto& department = criterion::department;
inline constexpr const auto& documentKind = criterion::documentKind;
inline constexpr const auto& store = criterion::store;
inline constexpr const auto& contractDate = criterion::contractDate;
inline constexpr const auto& deal = criterion::dataType;

enum class ReturnState { Returned = 1, Outstanding, Either };
inline constexpr auto returnState = intField("lnOpkey");
} // namespace period

Report periodContracts(Context& context, const Row& criteria);
Report periodIssues(Context& context, const Row& criteria);
Report periodReturns(Context& context, const Row& criteria);

} // namespace kevra
