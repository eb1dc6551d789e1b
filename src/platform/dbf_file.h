#pragma once

#include "store/row.h"

namespace kevra {

// Character fields of `.dbf` files in code page 950.

/// Those fields of every record that is not marked deleted. Refuses a file that is no table, is cut short, is in
/// another code page, or lacks one of them as a character field.
Rows readDbf(const QString& path, const std::vector<Column>& fields);
/// Replaces the file whole or not at all.
void writeDbf(const QString& path, const std::vector<Column>& fields, const Rows& rows);

} // namespace kevra
