/*
 * Declares the report of suspended customers and the names of its criteria, a code range and a
 * customer kind.
 */
#pragma once

#include "framework/report/engine/report.h"
#include "schema/tables.h"

namespace kevra {

class Context;

namespace customer_list {
constexpr auto from = ctm::ctmno.as("lcBctmno");
constexpr auto to = ctm::ctmno.as("lcEctmno");
constexpr auto kind = ctm::ctmkname.as("lcCkindno");
} // namespace customer_list

Report suspendedCustomers(Context& context, const Row& criteria);

} // namespace kevra
