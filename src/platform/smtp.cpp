#include "platform/smtp.h"

#include "base/error.h"

#include <QBuffer>
#include <QUrl>

#include <curl/curl.h>

#include <source_location>

namespace kevra {

namespace {

constexpr long ConnectSeconds = 20;
constexpr long SilenceSeconds = 60;

using Transfer = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using AddressList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

MailOutcome failure(CURLcode code, const QString& reason, std::source_location where = std::source_location::current())
{
    const QString text = QString("錯誤代號: %1\n錯誤行號: %2\n錯誤訊息: ").arg(int(code), 10).arg(where.line(), 10);
    return {false, "傳送失敗", text + reason};
}

QByteArray serverUrl(const SmtpAccount& account)
{
    QUrl url("smtps:");
    url.setHost(account.server.trimmed());
    url.setPort(account.port);
    if (!url.isValid() || url.host().isEmpty())
        throw Error("郵件伺服器未設定或名稱不正確");
    return url.toEncoded();
}

void setAccount(CURL* curl, const SmtpAccount& account)
{
    curl_easy_setopt(curl, CURLOPT_URL, serverUrl(account).constData());
    curl_easy_setopt(curl, CURLOPT_USERNAME, qUtf8Printable(account.user));
    curl_easy_setopt(curl, CURLOPT_PASSWORD, qUtf8Printable(account.password));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!account.certificateFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, qUtf8Printable(account.certificateFile));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, SilenceSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, SilenceSeconds);
}

AddressList addressList(const QByteArrayList& addresses)
{
    curl_slist* list = nullptr;
    for (const QByteArray& address : addresses)
        list = curl_slist_append(list, address.constData());
    return {list, curl_slist_free_all};
}

size_t readMore(char* target, size_t size, size_t count, void* source)
{
    return static_cast<QBuffer*>(source)->read(target, qint64(size * count));
}

/// Nothing when the server took the message.
std::optional<MailOutcome> deliver(MimeMessage message, const SmtpAccount& account)
{
    const AddressList recipients = addressList(message.recipients);
    QBuffer text(&message.text);
    text.open(QIODevice::ReadOnly);
    char detail[CURL_ERROR_SIZE] = {};

    const Transfer transfer(curl_easy_init(), curl_easy_cleanup);
    CURL* const curl = transfer.get();
    setAccount(curl, account);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, message.sender.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readMore);
    curl_easy_setopt(curl, CURLOPT_READDATA, &text);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    if (const CURLcode code = curl_easy_perform(curl); code != CURLE_OK)
        return failure(code, *detail ? detail : curl_easy_strerror(code));
    return std::nullopt;
}

} // namespace

MailOutcome SendMailByGmail(const OutgoingMail& mail, const SmtpAccount& account)
{
    try {
        return deliver(compose(mail), account).value_or(MailOutcome{true, "傳送成功", "郵件已傳送成功至\n" + mail.to});
    } catch (const Error& error) {
        return failure(CURLE_BAD_FUNCTION_ARGUMENT, error.message());
    }
}

} // namespace kevra
