#include "platform/sms_gateway.h"

#include "platform/device_text.h"
#include "platform/http_client.h"

namespace kevra {

QString SmsGateway::balancePage() const
{
    const HttpGet request{.host = m_account.host,
                          .defaultPort = Port,
                          .path = "/SmQueryGet.asp",
                          .query = {{"username", m_account.user}, {"password", m_account.password}},
                          .secretKeys = {"password"},
                          .valuesAsDeviceText = true};
    return QString::fromUtf8(httpGet(request, m_trace));
}

void SmsGateway::send(const QString& mobile, const QString& text) const
{
    const HttpGet request{.host = m_account.host,
                          .defaultPort = Port,
                          .path = "/SmSendGet.asp",
                          .query = {{"username", m_account.user},
                                    {"password", m_account.password},
                                    {"dstaddr", deviceText(mobile).trimmed()},
                                    {"DestName", {}},
                                    {"dlvtime", {}},
                                    {"vldtime", {}},
                                    {"smbody", deviceText(text).trimmed()},
                                    {"response", {}}},
                          .secretKeys = {"password"},
                          .valuesAsDeviceText = true};
    httpGet(request, m_trace);
}

} // namespace kevra
