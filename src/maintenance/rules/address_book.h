#pragma once

#include "store/database.h"

namespace kevra {

/// The tick of a place in the editing grid: only ticked rows are stored.
inline constexpr Field<bool> tranmk = flagField("tranmk");

/// The cities for a blank parent, else the districts of a city or the roads of a district.
Query placesUnder(const QString& parent);
/// A row whose `serno` is stored updates that place; any other becomes a new place under the parent.
void savePlaces(Database& database, const QString& parent, const Rows& rows);

/// Replaces the whole book by the rows of a `.dbf` file.
void importAddresses(Database& database, const QString& file);
/// Makes the file that importAddresses() reads from a postal-code list, which has one record for each road.
void convertPostalList(const QString& list, const QString& file);

} // namespace kevra
