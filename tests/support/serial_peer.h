#pragma once

#include "platform/raw_printer.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kevra {

/// The far end of a serial cable, on a pseudo-terminal: it keeps what the program sent and answers by script.
/// A pseudo-terminal has no RTS and CTS lines, so hardware handshaking is accepted there but never felt.
class SerialPeer {
public:
    SerialPeer();
    ~SerialPeer();
    SerialPeer(const SerialPeer&) = delete;
    SerialPeer& operator=(const SerialPeer&) = delete;

    /// The device the program opens.
    QString path() const { return m_path; }
    /// Whenever what came in ends with the request, sends the reply.
    void answer(QByteArray request, QByteArray reply);
    /// Everything received so far, once nothing more has come for a moment.
    QByteArray received(std::chrono::milliseconds quiet = std::chrono::milliseconds(60)) const;
    /// Everything received so far, once the bytes have come and nothing more has for a moment; or, when they never
    /// come, what did after a long wait. Bytes on their way through the pseudo-terminal do not count as quiet, so
    /// what the program sent is waited for however slow the machine.
    QByteArray receivedWith(const QByteArray& bytes,
                            std::chrono::milliseconds quiet = std::chrono::milliseconds(60)) const;

private:
    void listen();

    int m_master = -1;
    int m_keeper = -1;
    QString m_path;
    mutable std::mutex m_mutex;
    QByteArray m_received;
    std::chrono::steady_clock::time_point m_last;
    std::vector<std::pair<QByteArray, QByteArray>> m_script;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

/// An invoice printer that answers the status request with the byte, or stays silent.
class FakeInvoicePrinter : public SerialPeer {
public:
    explicit FakeInvoicePrinter(std::optional<quint8> status);
};

/// A printer by name that writes what it is given to "<name>.prn" in a folder, or refuses when told to.
class PrinterSink : public RawPrinter {
public:
    explicit PrinterSink(QString folder) : m_folder(std::move(folder)) {}

    QByteArray printed(const QString& printer) const;
    QString refusal;

protected:
    QString spool(const QString& printer, const QByteArray& bytes) override;

private:
    QString m_folder;
};

} // namespace kevra
