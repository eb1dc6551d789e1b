#pragma once

#include <QString>

namespace kevra {

/// Faxes a file through the system's `sendfax`. Take the steps in order and look at status() after each: only a
/// missing document or number also throws Error, for the user to read.
class Fax {
public:
    enum class Status {
        Off = 0,
        Connected = 1,
        DocumentSet = 2,
        Sent = 3,
        ConnectFailed = -1,
        DocumentFailed = -2,
        SendFailed = -3,
    };

    /// The first word names the fax server; blank is this machine.
    void MSFaxon(const QString& server = {});
    void MSFaxSetdoc(const QString& path);
    /// Queues the document without a cover page.
    void MSFaxsend(const QString& recipient, const QString& number, const QString& sender = {},
                   const QString& senderNumber = {});
    void MSFaxoff();

    Status status() const { return m_status; }
    /// The server's number for the last fax sent.
    int jobNumber() const { return m_jobNumber; }

private:
    QString m_server;
    QString m_document;
    Status m_status = Status::Off;
    int m_jobNumber = 0;
};

} // namespace kevra
