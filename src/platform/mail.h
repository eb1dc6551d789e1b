#pragma once

#include <QString>

namespace kevra {

/// Whatever is blank is left for the user to fill in.
struct Mail {
    QString to, subject, text, attachment;
};

/// Opens the message in the desktop's mail program, where the user sends it. Throws Error unless it was handed over.
/// What the user is told when the mail program cannot take the mail.
inline constexpr char MailProgramMissing[] = "電子郵件服務程式未安裝完整,請洽硬體資訊人員";

void kvmail(const Mail& mail);

} // namespace kevra
