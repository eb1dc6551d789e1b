#pragma once

#include "platform/smtp.h"
#include "shell/settings.h"

namespace kevra {

/// The server and account of the settings; a server given as "host:port" listens there. Throws Error when the stored
/// password cannot be unsealed.
inline SmtpAccount defaultMailAccount(const Settings& settings)
{
    SmtpAccount account{.server = settings.value(setting::smtpServer).trimmed(),
                        .user = settings.value(setting::smtpAccount).trimmed(),
                        .password = settings.secret(setting::smtpPassword)};
    if (const qsizetype colon = account.server.lastIndexOf(u':'); colon > 0) {
        bool isNumber = false;
        if (const uint port = account.server.mid(colon + 1).toUInt(&isNumber); isNumber && port > 0 && port < 65536) {
            account.port = quint16(port);
            account.server.truncate(colon);
        }
    }
    return account;
}

} // namespace kevra
