#pragma once

#include "schema/tables.h"

#include "store/row.h"

#include <array>

namespace kevra {

/// The ticks of a `useritem` row, in the order of the digits of a rights string.
inline constexpr std::array RightTicks{useritem::ok0, useritem::ok1, useritem::ok2, useritem::ok3, useritem::ok4,
                                       useritem::ok5, useritem::ok6, useritem::ok7, useritem::ok8, useritem::ok9};

/// A new `useritem` row for each function of the menu, with every right ticked.
Rows menuitem();

/// Nothing while every function has its row under its present name. Otherwise the rows of menuitem(), each with the
/// ticks of the stored row of the same name.
std::optional<Rows> updatedRights(const Rows& stored);

/// After the access tick was clicked: clearing it clears the row, and ticking it fills a row that is clear.
void followAccessTick(Row& row);

/// The rows as they are stored: with the user's id and password hash, and their ticks as a rights string.
Rows sealedRights(Rows rows, const Row& user);

} // namespace kevra
