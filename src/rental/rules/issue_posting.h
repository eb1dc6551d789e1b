#pragma once

#include "store/lines.h"

namespace kevra {

/// Stores an issue (`rtoutp`, `rtopitem`) and moves the issued quantities of its contract lines and the stock by the
/// difference to what was stored. Answers the stored header.
///
/// Refuses to remove a line that a return points at, or to change its item or contract line.
Row saveIssue(Database& database, const Row& header, const Lines& lines);

/// Takes back what the stored lines moved. Refuses while a return points at one of them.
void deleteIssue(Database& database, const QString& number);

} // namespace kevra
