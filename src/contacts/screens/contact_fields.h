#pragma once

#include "framework/screens.h"

namespace kevra {

/// The fields that the message, to-do and call windows all show alike.
namespace contact_fields {

/// The staff code with the name beside it.
Item staff(const QString& caption, const Column& code);
/// A time of day; a blank one takes the current time when it is entered.
Entry time(const QString& caption, const Field<QString>& field);
/// A date that takes today when it is entered empty, with its calendar.
Entry date(const QString& caption, const Field<QDate>& field);
/// The background of an open item or message of that urgency, 0 to 9.
QColor urgencyColour(int urgency);

} // namespace contact_fields

} // namespace kevra
