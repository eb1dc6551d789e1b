/*
 * Builds a mailto address from a message and hands it to `xdg-email`, with the attachment as a
 * separate option. Header fields and attachment are checked before the command is started, so bad
 * input opens no mail program.
 */
#include "platform/mail.h"

#include "base/error.h"
#include "base/text.h"
#include "platform/command.h"
#include "platform/mail_fields.h"

#include <QUrl>

namespace kevra {

namespace {

constexpr std::chrono::seconds HandOverPatience{3};

/// Encoded here, because xdg-email's own options lose backslashes.
QString mailtoUrl(const Mail& mail)
{
    QByteArrayList fields;
    if (!isBlank(mail.subject))
        fields << "subject=" + QUrl::toPercentEncoding(mail.subject);
    if (!isBlank(mail.text))
        fields << "body=" + QUrl::toPercentEncoding(withCrLf(mail.text));
    // A mailto address separates recipients by commas, which must stay unencoded along with "@":
    // "a@b;c@d" becomes "a@b,c@d".
    const QByteArray url = "mailto:" + QUrl::toPercentEncoding(mail.to.trimmed().replace(u';', u','), "@,");
    return QString::fromLatin1(fields.isEmpty() ? url : url + '?' + fields.join('&'));
}

} // namespace

void kvmail(const Mail& mail)
{
    requireOneLine(mail.to);
    requireOneLine(mail.subject);
    ExternalCommand command{"xdg-email", {"--utf8"}};
    if (!isBlank(mail.attachment))
        command.arguments << "--attach" << requireAttachment(mail.attachment);
    command.arguments << mailtoUrl(mail);
    if (!command.handOver(HandOverPatience))
        throw Error(MailProgramMissing);
}

} // namespace kevra
