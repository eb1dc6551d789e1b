#pragma once

#include "store/lines.h"

#include "schema/tables.h"

namespace kevra {

/// How a count sheet's lines get their keys.
inline constexpr LineKeys SheetKeys{sgitem::pkno, sgoods::imaxno};

/// Stores a sheet and moves stock by the net change of its differences: what its stored lines posted is taken back,
/// as read inside the transaction, and its lines as stored now are posted. A new sheet's number is claimed here.
Row saveSheet(Database& database, const Row& header, Lines lines);

/// Takes back what the sheet's stored lines posted and removes it. A sheet that is gone already changes nothing.
void deleteSheet(Database& database, const QString& number);

} // namespace kevra
