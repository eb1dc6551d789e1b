#include "contacts/rules/mailing.h"

#include "shell/context.h"

namespace kevra {

MailOutcome sendPartnerMail(const Context& context, OutgoingMail mail)
{
    const SmtpAccount account = context.mailAccount(context.settings);
    const QString company = context.settings.value(setting::mail).trimmed();
    // The account stands in for a company without an address; an account that is no address cannot be the sender,
    // and the clerk is told where the sender comes from rather than that an address is wrong.
    if (company.isEmpty() && !account.user.contains(u'@'))
        return {false, "傳送失敗",
                QString("寄件人未設定:公司的電子信箱是空白,郵件帳號「%1」也不是郵件地址。"
                        "請在「系統維護 → 公司抬頭設定」填入電子信箱")
                    .arg(account.user)};
    mail.from = company.isEmpty() ? account.user : company;
    return SendMailByGmail(mail, account);
}

} // namespace kevra
