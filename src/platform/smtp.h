#pragma once

#include "platform/mime_message.h"

namespace kevra {

struct SmtpAccount {
    QString server, user, password;
    quint16 port = 465;      ///< TLS from the first byte
    QString certificateFile; ///< whom to trust; blank is the system's authorities
};

/// What the user is told: an information box when the mail was sent, otherwise a stop box.
struct MailOutcome {
    bool sent = false;
    QString title, text;
};

/// Sends to every recipient, with a blind copy to the sender, or to nobody. Waits for the server's answer, and may be
/// called from any thread.
[[nodiscard]] MailOutcome SendMailByGmail(const OutgoingMail& mail, const SmtpAccount& account);

} // namespace kevra
