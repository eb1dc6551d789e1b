#pragma once

#include "report/engine/report.h"
#include "schema/tables.h"
#include "shell/criteria.h"

namespace kevra {

class Context;

/// The criteria of the invoice listing besides the shared ones.
namespace criterion {
constexpr auto firstContract = rent::tradeno.as("lcBtradeno");
constexpr auto lastContract = rent::tradeno.as("lcEtradeno");
constexpr auto withoutVoid = flagField("llNoVoid");
constexpr auto taxBackOut = flagField("llTaxBack");
} // namespace criterion

/// `rprecp`: the invoiced contracts by invoice number, with the customer's name and tax number.
Report invoiceListing(Context& context, const Row& criteria);
/// `rppunch`: the periods of staff whose clock-in falls in the range, by date.
Report attendanceListing(Context& context, const Row& criteria);

} // namespace kevra
