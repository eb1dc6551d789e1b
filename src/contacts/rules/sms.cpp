#include "contacts/rules/sms.h"

#include "base/error.h"
#include "base/text.h"
#include "platform/device_text.h"
#include "platform/sms_gateway.h"
#include "shell/context.h"

namespace kevra {

void checkSmsText(const QString& text)
{
    const QString sent = deviceText(text).trimmed();
    if (sent.isEmpty())
        throw Refusal("簡訊內容未輸入");
    if (textWidth(sent) > SmsLength)
        throw Refusal("簡訊長度不可超過70個中文字或160個英數字");
    // The gateway reads code page 950: what it lacks would arrive as a question mark.
    if (fromCp950(toCp950(sent)) != sent)
        throw Refusal("簡訊內容有無法傳送的字元,請修改");
}

bool smsProviderSends(const Context& context)
{
    return context.settings.is(pos::smsProvider, u"0");
}

void sendSms(const Context& context, const QString& mobile, const QString& text)
{
    const Settings& settings = context.settings;
    const SmsGateway gateway({.host = settings.value(setting::smsHost),
                              .user = settings.get(pos::smsAccount).trimmed(),
                              .password = settings.secret(setting::smsPassword)},
                             context.trace);
    gateway.send(mobile, text);
}

} // namespace kevra
