#pragma once

#include "framework/forms/registry.h"
#include "framework/printing/adjustment.h"
#include "framework/printing/report_screen.h"
#include "reports/reports/criteria.h"

// What the report windows of the stock and statistics menus are put together from.

namespace kevra {

Item itemRange(const CodeRange& range, RangeStart start);
Item customerRange(RangeStart start);
/// From the beginning until today.
Item dateRange(const QString& caption, const DateRange& range);

Entry staffBox();
Entry departmentBox();
Entry documentKindBox();
Entry dataTypeOption();

/// A report window with its adjustment window. The function refuses when it finds nothing.
Registration& addReport(Registry& registry, const QString& name, ReportForm form, const Adjustment& adjustment);
Adjustment adjustmentOf(const QString& layout);

} // namespace kevra
