#pragma once

#include "framework/screens.h"

namespace kevra {

/// The fields that the phone-message screen and its edit dialog share.
namespace message_fields {

/// Customer and supplier code, each filling the caller's data whenever it is left, then that data.
Item caller();
/// Recorded by, passed to, the reply date, the closing and the free note.
Item handling();
/// The message and the reply.
Item texts();
/// Lists the messages whose caller name begins with the name on the screen, or says there are none.
void showHistory(Screen& screen, const Row& message);

} // namespace message_fields

} // namespace kevra
