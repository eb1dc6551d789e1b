#pragma once

#include "framework/controls/entry.h"

// Fields that several purchasing windows share.

namespace kevra {

Entry supplierKey(const Column& field);
/// Gives the field the button that opens the supplier query window.
Entry withSupplierQuery(Entry field, const QString& tip = "廠商多重查詢");
/// The name of the supplier whose code is in `own`.
Entry supplierNameOf(const Column& own, const QString& caption = "廠商名稱");

// Both show only where purchasing uses currencies. A chosen currency gives its rate only to a rate of 0.
Entry currencyField(const QString& caption, const Field<QString>& field, const Field<Decimal>& rate);
Entry rateField(const Field<Decimal>& rate);

} // namespace kevra
