#pragma once

#include "base/trace.h"

#include <QString>

namespace kevra {

/// The account at the SMS gateway. The host is "name" or "name:port".
struct SmsAccount {
    QString host;
    QString user;
    QString password;
};

/// The gateway's pages, over plain HTTP with a time-out; the password reaches only the gateway.
class SmsGateway {
public:
    static constexpr int Port = 9600;

    SmsGateway(SmsAccount account, const Trace& trace) : m_account(std::move(account)), m_trace(trace) {}

    /// The text of the balance page. Throws Error when no page can be read.
    QString balancePage() const;
    /// Hands one message to the gateway and waits for it to take the request; its answer is not read. Throws Error
    /// when the request does not reach it, or it answers with an error.
    void send(const QString& mobile, const QString& text) const;

private:
    SmsAccount m_account;
    const Trace& m_trace;
};

} // namespace kevra
