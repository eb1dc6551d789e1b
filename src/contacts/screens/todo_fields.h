#pragma once

#include "framework/screens.h"

namespace kevra {

/// The fields that the to-do screen and its edit dialog share, as one form each.
namespace todo_fields {

/// Urgency, planned finish, taking on, status, closing and minutes spent.
Item handling();
/// Content, people to notify, handling and closing notes, `across` to a line.
Item notes(int across = 1);

} // namespace todo_fields

} // namespace kevra
