#pragma once

#include "report/engine/report.h"
#include "schema/tables.h"

namespace kevra {

class Context;

/// The criteria of the lists of customers, suppliers and lessors, and of the mailing labels.
namespace partner_list {
constexpr auto from = textField("lcBeginno", 20);
constexpr auto to = textField("lcEndno", 20);
constexpr auto address = ctm::addressc.as("lcAddress");
constexpr auto kind = ctm::ctmkname.as("lcCkindno");
constexpr auto staff = ctm::salesno.as("lcSalesno");
constexpr auto area = ctm::crareano.as("lcAreano");
constexpr auto grade = ctm::crgradeno.as("lcGradeno");
/// Area codes with commas between them.
constexpr auto areas = textField("lcAreas", 120);
constexpr auto layout = intField("lnLayout");
constexpr auto order = intField("lnOrder");
} // namespace partner_list

/// The layouts in the order of their options, under the captions of the adjustment window.
using Layouts = std::vector<std::pair<QString, QString>>;
Layouts customerLayouts();
Layouts supplierLayouts();
Layouts lessorLayouts();

constexpr int CustomersByAreaLayout = 3;
enum class CustomerOrder { Code = 1, CompanyAddress, InvoiceAddress, DeliveryAddress, Area };

/// The condition of the code range and of those among address, kind, staff, area, grade and user fields that the
/// criteria hold.
Expr wantedCustomers(const Row& criteria);

Report customerList(Context& context, const Row& criteria);
Report suspendedCustomers(Context& context, const Row& criteria);
Report supplierList(Context& context, const Row& criteria);
Report lessorList(Context& context, const Row& criteria);

} // namespace kevra
