#pragma once

#include "report/engine/report.h"
#include "schema/tables.h"

namespace kevra {

class Context;

/// The criteria of the period reports of serials, under the names that their layouts know.
namespace serial_period {
constexpr auto firstSerial = pdsn::sno.as("cBsno");
constexpr auto lastSerial = pdsn::sno.as("cEsno");
constexpr auto firstDate = pdsn::datadate.as("dBdatadate");
constexpr auto lastDate = pdsn::datadate.as("dEdatadate");
constexpr auto firstWarranty = pdsn::wddate.as("dBwddate");
constexpr auto lastWarranty = pdsn::wddate.as("dEwddate");
constexpr auto item = pdsn::goodno.as("cGoodno");
constexpr auto lot = pdsn::lotno.as("cLotno");
constexpr auto part1 = pdsn::mchno1.as("cMchno1");
constexpr auto part2 = pdsn::mchno2.as("cMchno2");
constexpr auto customerName = pdsn::ctmname.as("cCtmname");
constexpr auto type = pdsn::size1.as("cSize1");
constexpr auto brand = pdsn::model.as("cModel");
constexpr auto place = pdsn::pstocks.as("cPstocks");
/// 1 by entry date, 2 by serial.
constexpr auto order = intField("nInxtype", 1);
} // namespace serial_period

enum class SerialPeriod {
    /// By the date of the record, in the order chosen.
    Entered,
    /// By the purchase date, in its order.
    Bought,
    /// By the purchase date, in the order of the warranty end.
    Warranty,
};

/// The serials within the ranges and filters; equal keys keep the order of the entry dates. Codes are matched whole
/// and texts anywhere, both as typed: "%" and "_" stand for themselves.
Report periodSerials(Context& context, const Row& criteria, SerialPeriod period);

} // namespace kevra
