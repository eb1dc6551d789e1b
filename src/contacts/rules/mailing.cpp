#include "contacts/rules/mailing.h"

#include "shell/context.h"

namespace kevra {

MailOutcome sendPartnerMail(const Context& context, OutgoingMail mail)
{
    const SmtpAccount account = context.mailAccount(context.settings);
    const QString company = context.settings.value(setting::mail).trimmed();
    mail.from = company.isEmpty() ? account.user : company;
    return SendMailByGmail(mail, account);
}

} // namespace kevra
