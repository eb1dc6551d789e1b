#pragma once

#include "report/engine/report.h"
#include "schema/tables.h"

namespace kevra {

class Context;

/// The criteria of the serial list of one contract, one receipt or both.
namespace document_serials {
/// As long as a contract number, which the search window answers whole.
constexpr auto contract = rent::tradeno.as("lcOtradeno");
constexpr auto receipt = pdsn::itradeno.as("lcItradeno");
} // namespace document_serials

/// The serials that carry the numbers given, both where both are; a contract number by the ten characters a serial
/// keeps of it.
Report documentSerials(Context& context, const Row& criteria);

} // namespace kevra
