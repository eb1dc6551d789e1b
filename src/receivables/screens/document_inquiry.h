#pragma once

#include "framework/screens.h"

/// The criteria by which receipts, deposits and refunds are found: a number, or else a range of dates and a customer.
namespace kevra::document_inquiry {

inline constexpr auto SoughtCustomer = ctm::ctmno.as("customer");
inline constexpr auto FirstDate = dateField("first");
inline constexpr auto LastDate = dateField("last");

/// Whether the customer C1 also finds the documents of C12.
enum class CustomerMatch { Whole, Beginning };

/// From today until today.
Item dateRange(const QString& caption, const Condition& enabled = {});
/// By date, with the customer's name.
Query documentsMatching(const Table& documents, const Row& criteria, CustomerMatch match);

} // namespace kevra::document_inquiry
