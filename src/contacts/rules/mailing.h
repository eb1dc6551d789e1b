#pragma once

#include "platform/smtp.h"

namespace kevra {

class Context;

/// Sends through the account of the settings, from the company's address or else the account's. Waits for the server's
/// answer and may be called from any thread.
[[nodiscard]] MailOutcome sendPartnerMail(const Context& context, OutgoingMail mail);

} // namespace kevra
