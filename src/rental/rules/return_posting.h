#pragma once

#include "store/lines.h"

namespace kevra {

/// Stores a return (`rtoutpb`, `rtobitem`) and moves the returned quantities of its issue and contract lines and the
/// stock by the difference to what was stored. Answers the stored header.
Row saveReturn(Database& database, const Row& header, const Lines& lines);

/// Takes back what the stored lines moved.
void deleteReturn(Database& database, const QString& number);

/// The issue line that a return line points at, whatever its item.
std::optional<Row> findIssueLine(Database& database, const Row& returnLine);

} // namespace kevra
