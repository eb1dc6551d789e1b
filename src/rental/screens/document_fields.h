#pragma once

#include "framework/screens.h"

// The fields that contracts, issues and returns have alike. Each is given the document's own column.

namespace kevra::rental {

Entry customerCode(const Column& field);
/// A field of the customer with that code.
Entry ofCustomer(const QString& caption, const Column& shownField, const Column& code);
Entry staffCode(const Column& field);
Entry staffName(const Column& code);
Entry departmentCode(const Column& field);
Entry departmentName(const Column& code);
Entry documentKind(const Column& field);
Entry storeCode(const QString& caption, const Column& field);

Entry itemCode(const Column& field);
Entry itemName(const Column& code);
Entry itemUnit(const Column& code);

/// Replaces the record's delivery address by its customer's.
void takeCustomerAddress(Screen& screen, Row& record);

} // namespace kevra::rental
