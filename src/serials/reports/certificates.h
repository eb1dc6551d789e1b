#pragma once

#include "report/engine/report.h"
#include "schema/tables.h"

namespace kevra {

class Context;
class Database;

/// The criteria of the warranty certificate print.
namespace certificate {
constexpr auto firstSerial = pdsn::sno.as("lcBsno");
constexpr auto lastSerial = pdsn::sno.as("lcEsno");
constexpr auto firstItem = pdsn::goodno.as("lcBgoodno");
constexpr auto lastItem = pdsn::goodno.as("lcEgoodno");
constexpr auto firstLot = pdsn::lotno.as("lcBlotno");
constexpr auto lastLot = pdsn::lotno.as("lcElotno");
constexpr auto firstDate = pdsn::datadate.as("ldBdatadate");
constexpr auto lastDate = pdsn::datadate.as("ldEdatadate");
constexpr auto brand = pdsn::model.as("lcModel");
constexpr auto type = pdsn::size1.as("lcSize1");
constexpr auto part1 = pdsn::mchno1.as("lcMchno1");
constexpr auto part2 = pdsn::mchno2.as("lcMchno2");
/// 1 printed before, 2 not yet, 3 all.
constexpr auto printed = intField("lnPmark", 1);
/// 1 A5, 2 the custom strip, 3 pre-printed stationery.
constexpr auto layout = intField("lnRptype", 1);
/// The tick of a listed serial.
constexpr auto ticked = intField("gmark", 1);
} // namespace certificate

/// The serials within the four ranges whose brand, type and first two sub-parts equal those given, as whole values,
/// in serial order and unticked.
Rows certificateList(Database& database, const Row& criteria);
/// The certificates of the ticked serials, in the layout chosen.
Report certificates(const Row& criteria, const Rows& listed);
/// Marks the serials printed today, all or none.
void markCertificatesPrinted(Context& context, const Rows& serials);

} // namespace kevra
