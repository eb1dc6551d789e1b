#pragma once

#include "framework/forms/layout.h"

namespace kevra {

/// Rows of fields without captions of their own, under column headings.
Item fieldTable(const QStringList& headings, const std::vector<Items>& rows);

} // namespace kevra
