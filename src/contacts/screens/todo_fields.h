#pragma once

#include "framework/screens.h"

namespace kevra {

/// The fields that the to-do screen and its edit dialog share, as one form each.
namespace todo_fields {

/// The staff code with the name beside it.
Item staff(const QString& caption, const Column& code);
/// A time of day; a blank one takes the current time when it is entered.
Entry time(const QString& caption, const Field<QString>& field);
/// A date that takes today when it is entered empty, with its calendar.
Entry date(const QString& caption, const Field<QDate>& field);
/// Urgency, planned finish, taking on, status, closing and minutes spent.
Item handling();
/// The background of an open item or message of that urgency, 0 to 9.
QColor urgencyColour(int urgency);
/// Content, people to notify, handling and closing notes.
Item notes();

} // namespace todo_fields

} // namespace kevra
