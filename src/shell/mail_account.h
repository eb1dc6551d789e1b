#pragma once

#include "platform/smtp.h"
#include "shell/settings.h"

namespace kevra {

/// The server and account of the settings. Throws Error when the stored password cannot be unsealed.
inline SmtpAccount defaultMailAccount(const Settings& settings)
{
    return {.server = settings.value(setting::smtpServer).trimmed(),
            .user = settings.value(setting::smtpAccount).trimmed(),
            .password = settings.secret(setting::smtpPassword)};
}

} // namespace kevra
