#pragma once

#include "store/lines.h"

// Filling a return from issue lines. Nothing is stored.

namespace kevra {

/// Replaces the lines by the issue's unreturned ones, their quantities left to be typed, and takes over the issue's
/// customer, kind, staff and department. Without unreturned lines all of these and the issue number end up empty.
void bringInIssue(Database& database, Row& header, Lines& lines);
/// By issue number.
Rows unreturnedIssueLines(Database& database, const QString& customer);
/// Replaces the lines by these issue lines with their unreturned quantities.
void bringInIssueLines(Row& header, Lines& lines, const Rows& issueLines);

} // namespace kevra
