#pragma once

#include "report/engine/report.h"
#include "schema/tables.h"
#include "shell/criteria.h"

namespace kevra {

class Context;

/// The criteria of the invoice listing.
namespace invoice_list {
constexpr auto firstDate = criterion::period.first;
constexpr auto lastDate = criterion::period.last;
constexpr auto firstCustomer = criterion::customers.first;
constexpr auto lastCustomer = criterion::customers.last;
constexpr auto firstContract = rent::tradeno.as("lcBtradeno");
constexpr auto lastContract = rent::tradeno.as("lcEtradeno");
constexpr auto firstInvoice = rent::recpno.as("lcBrecpno");
constexpr auto lastInvoice = rent::recpno.as("lcErecpno");
constexpr auto firstStaff = rent::salesno.as("lcBsalesno");
constexpr auto lastStaff = rent::salesno.as("lcEsalesno");
constexpr auto withoutVoid = flagField("llNoVoid");
constexpr auto taxBackOut = flagField("llTaxBack");
} // namespace invoice_list

/// The criteria of the attendance report.
namespace attendance {
constexpr auto firstDate = tsclasslog::datadate.as("ldBdate");
constexpr auto lastDate = tsclasslog::datadate.as("ldEdate");
constexpr auto staff = tsclasslog::salesno.as("lcSalesno");
} // namespace attendance

/// `rprecp`: the invoiced contracts by invoice number, with the customer's name and tax number.
Report invoiceListing(Context& context, const Row& criteria);
/// `rppunch`: the periods of staff whose clock-in falls in the range, by date.
Report attendanceListing(Context& context, const Row& criteria);

} // namespace kevra
