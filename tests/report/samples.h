#pragma once

#include "report/engine/document.h"

namespace kevra::samples {

ReportStyle style();
/// Contract lines: three to a contract, two contracts to a customer, twelve lines to a store.
Report report(int rowCount);
Document rendered(const QString& layout, const Report& report);
/// The complete layouts that the reference shows, in its order.
QStringList referenceLayouts();

QString allText(const Document& document);
/// The message of the Error that the work throws.
QString errorOf(const std::function<void()>& work);
/// What another program prints.
QString outputOf(const QString& program, const QStringList& arguments);

} // namespace kevra::samples
