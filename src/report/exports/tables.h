#pragma once

#include "base/dates.h"
#include "store/row.h"

namespace kevra {

/// Lines of values, the first of which holds the captions.
using ValueTable = std::vector<std::vector<Value>>;

/// Under the names of all the rows' fields, in lower case.
ValueTable valueTableOf(const Rows& rows);

/// Dates are written year first, as every spreadsheet reads them.
QByteArray toCsv(const ValueTable& table);
QByteArray toWorkbook(const ValueTable& table, DateFormat dateFormat);

} // namespace kevra
