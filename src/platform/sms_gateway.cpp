#include "platform/sms_gateway.h"

#include "platform/http_client.h"

namespace kevra {

QString SmsGateway::balancePage() const
{
    const HttpGet request{.host = m_account.host,
                          .defaultPort = Port,
                          .path = "/SmQueryGet.asp",
                          .query = {{"username", m_account.user}, {"password", m_account.password}},
                          .secretKeys = {"password"}};
    return QString::fromUtf8(httpGet(request, m_trace));
}

void SmsGateway::send(const QString& mobile, const QString& text) const
{
    const HttpGet request{.host = m_account.host,
                          .defaultPort = Port,
                          .path = "/SmSendGet.asp",
                          .query = {{"username", m_account.user},
                                    {"password", m_account.password},
                                    {"dstaddr", mobile.trimmed()},
                                    {"DestName", {}},
                                    {"dlvtime", {}},
                                    {"vldtime", {}},
                                    {"smbody", text.trimmed()},
                                    {"response", {}}},
                          .secretKeys = {"password"},
                          .valuesInCodePage950 = true};
    httpGet(request, m_trace);
}

} // namespace kevra
