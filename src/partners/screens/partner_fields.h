#pragma once

#include "framework/screens.h"
#include "partners/rules/user_fields.h"

namespace kevra {

// Codes that must exist, with their seek windows.
Entry customerKey(const QString& caption, const Column& field);
Entry supplierKey(const QString& caption, const Column& field);
Entry staffKey(const Column& field);

// What the drop-downs list.
Query staffChoices();
Query kindChoices();

/// Its check digit is tested where the settings ask for it.
Entry taxId(const QString& caption, const Field<QString>& field);
Entry invoiceTitle();

/// The code range of a print window; a right click on a box asks the customer query window.
Item queriedRange(const QString& caption, const Column& key, const QString& search);
Item customerRange();
Entry addressCriterion();

/// The customer's user fields that are switched on, one below the other; nothing when none is.
Item customerUserFieldForm(std::function<Entry(const UserField&)> entry);

/// A column of a list of customers or suppliers.
Entry paymentTermsColumn();
/// Each field contains the criterion of its name.
Expr containsCriteria(const Row& criteria, const std::vector<Column>& fields);

} // namespace kevra
