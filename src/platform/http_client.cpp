/*
 * Fetches one page over HTTP with libcurl and returns its body. The host text is first made into a
 * full URL, which serves the trace, the error message and the address sent. The query is built
 * twice, once encoded for the server and once with secrets masked for the trace, so a change to
 * one usually concerns the other. A failure is traced and then thrown.
 */
#include "platform/http_client.h"

#include "base/error.h"
#include "platform/device_text.h"

#include <QUrl>
#include <QUrlQuery>

#include <curl/curl.h>

namespace kevra {

namespace {

using Transfer = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

QUrl urlOf(const HttpGet& request)
{
    QUrl url = QUrl::fromUserInput(request.host.trimmed());
    if (request.host.trimmed().isEmpty() || !url.isValid() || url.host().isEmpty())
        throw Error(QString("主機位置未設定或不正確: %1").arg(request.host.trimmed()));
    url.setScheme("http");
    if (url.port() < 0)
        url.setPort(request.defaultPort);
    url.setPath(request.path);
    return url;
}

/// The address with its query, every value percent-encoded over the bytes it travels as.
QByteArray addressOf(const QUrl& url, const HttpGet& request)
{
    QByteArrayList pairs;
    // Encoding each key and value before joining keeps a "&" or "=" inside a value from splitting
    // the query: "a&b" travels as "a%26b".
    for (const auto& [key, value] : request.query)
        pairs << key.toUtf8().toPercentEncoding() + '='
                     + (request.valuesAsDeviceText ? deviceBytes(value) : value.toUtf8()).toPercentEncoding();
    const QByteArray address = url.toEncoded();
    return pairs.isEmpty() ? address : address + '?' + pairs.join('&');
}

/// The request as the trace shows it.
QString traced(const HttpGet& request)
{
    QStringList pairs;
    for (const auto& [key, value] : request.query)
        pairs << key + '=' + (request.secretKeys.contains(key) ? masked(value) : value);
    return "GET " + request.path + (pairs.isEmpty() ? QString() : '?' + pairs.join(u'&'));
}

size_t collect(char* data, size_t size, size_t count, void* body)
{
    // libcurl calls this once for each block that arrives, so the body grows in pieces. Returning
    // any count other than the one received would make it abort the transfer.
    static_cast<QByteArray*>(body)->append(data, qsizetype(size * count));
    return size * count;
}

} // namespace

QByteArray httpGet(const HttpGet& request, const Trace& trace)
{
    // A bad host throws here, before anything is traced or sent.
    const QUrl url = urlOf(request);
    const QString device = "HTTP " + url.host() + ':' + QString::number(url.port());
    trace.note(device, traced(request));

    QByteArray body;
    const Transfer transfer(curl_easy_init(), curl_easy_cleanup);
    CURL* const curl = transfer.get();
    const QByteArray encoded = addressOf(url, request);
    curl_easy_setopt(curl, CURLOPT_URL, encoded.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    // Keeps libcurl from using signals for its timeouts, which is unsuitable in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    // This pointer reaches collect() as its last argument; the body has to outlive the transfer.
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // Without this an error page, status 400 or above, would count as success and be returned as
    // the answer.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // The error text of a failed transfer may quote the address, query and all; only the code is kept.
    if (const CURLcode code = curl_easy_perform(curl); code != CURLE_OK) {
        const QString reason = QString("%1 (%2)").arg(curl_easy_strerror(code)).arg(int(code));
        trace.note(device, "失敗: " + reason);
        throw Error(QString("無法讀取 %1 的網頁\n%2").arg(url.host(), reason));
    }
    trace.received(device, body);
    return body;
}

} // namespace kevra
