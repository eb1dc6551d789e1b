#pragma once

#include "shell/settings.h"

namespace kevra {

/// The closing day that stands for the end of any month.
inline constexpr int MonthEnd = 31;

/// The accounts month ("202405") of a document of that date: its own up to the closing day, the next one after it.
/// Closing day 0 means none.
QString getdebtm(const Settings& settings, int closingDay, QDate date);

} // namespace kevra
