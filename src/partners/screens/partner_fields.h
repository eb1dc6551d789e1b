#pragma once

#include "framework/screens.h"
#include "partners/rules/user_fields.h"

namespace kevra {

// Codes that must exist, with their seek windows.
Entry customerKey(const QString& caption, const Column& field);
Entry supplierKey(const QString& caption, const Column& field);
Entry staffKey(const Column& field);

/// A range of codes whose boxes ask the customer query window on a right click.
Item queriedRange(const QString& caption, const Column& from, const Column& to, const Column& key,
                  const QString& search);

/// The customer's user fields that are switched on, one below the other; nothing when none is.
Item customerUserFieldForm(std::function<Entry(const UserField&)> entry);

/// A column of a list of customers or suppliers.
Entry paymentTermsColumn();
/// Each field contains the criterion of its name.
Expr containsCriteria(const Row& criteria, const std::vector<Column>& fields);

} // namespace kevra
