#pragma once

#include "platform/raw_printer.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kevra {

/// The far end of a serial cable, on a pseudo-terminal: it keeps what the program sent and answers by script.
/// A pseudo-terminal has no RTS and CTS lines, so hardware handshaking is accepted there but never felt.
class SerialPeer {
public:
    /// `lag` is how late it reads each burst of bytes, as a loaded machine may.
    explicit SerialPeer(std::chrono::milliseconds lag = {});
    ~SerialPeer();
    SerialPeer(const SerialPeer&) = delete;
    SerialPeer& operator=(const SerialPeer&) = delete;

    /// The device the program opens.
    QString path() const { return m_path; }
    /// Whenever what came in ends with the request, sends the reply.
    void answer(QByteArray request, QByteArray reply);

    /// A place in what came in, taken before a step so that what the step sent is told from what came before.
    using Mark = qsizetype;
    Mark mark() const;
    /// What came in after the mark: everything the program had sent by the time of the call, however long the
    /// pseudo-terminal takes to pass it on, and nothing that it sends later.
    QByteArray since(Mark mark) const;
    /// What came in after the mark, which then moves past it: for a test that looks after each step.
    QByteArray take(Mark& mark) const;
    /// Everything that came in.
    QByteArray received() const { return since(0); }

private:
    void listen();
    /// Sends a fence down the line behind what the program sent and waits until it has come through: where it
    /// begins in what came in.
    qsizetype fence() const;

    int m_master = -1;
    int m_keeper = -1;
    QString m_path;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    mutable std::mutex m_fencing;
    /// With the fences in it.
    QByteArray m_received;
    std::vector<std::pair<QByteArray, QByteArray>> m_script;
    std::chrono::milliseconds m_lag;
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
