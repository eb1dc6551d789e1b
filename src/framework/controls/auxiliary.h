#pragma once

#include "framework/forms/layout.h"
#include "platform/mail.h"

namespace kevra {

/// A photo kept in the record itself: `field` is a memo that holds the picture in Base64.
Item getphoto(const Column& field);
/// Hands the message to the desktop's mail program.
Command msmail(Callback<Mail, const Row> message);
/// A list box that writes the chosen text into the field.
Item lbox(const Column& field, const QStringList& texts);
/// A slider that copies its value into the field beside it.
Item getslider(const Column& field, int least, int most);

} // namespace kevra
