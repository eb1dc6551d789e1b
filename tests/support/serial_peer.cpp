#include "support/serial_peer.h"

#include "support/files.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

namespace kevra {

using namespace std::chrono_literals;

SerialPeer::SerialPeer()
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        throw std::runtime_error("no pseudo-terminal");
    m_path = QString::fromLocal8Bit(ptsname(m_master));
    // Held open so that the master never sees a hang-up between two uses of the port.
    m_keeper = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
    termios raw{};
    tcgetattr(m_keeper, &raw);
    cfmakeraw(&raw);
    tcsetattr(m_keeper, TCSANOW, &raw);
    m_last = std::chrono::steady_clock::now();
    m_thread = std::thread([this] { listen(); });
}

SerialPeer::~SerialPeer()
{
    m_stop = true;
    m_thread.join();
    ::close(m_keeper);
    ::close(m_master);
}

void SerialPeer::answer(QByteArray request, QByteArray reply)
{
    const std::lock_guard lock(m_mutex);
    m_script.emplace_back(std::move(request), std::move(reply));
}

QByteArray SerialPeer::received(std::chrono::milliseconds quiet) const
{
    for (;;) {
        {
            const std::lock_guard lock(m_mutex);
            if (std::chrono::steady_clock::now() - m_last >= quiet)
                return m_received;
        }
        std::this_thread::sleep_for(10ms);
    }
}

QByteArray SerialPeer::receivedWith(const QByteArray& bytes, std::chrono::milliseconds quiet) const
{
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    for (;;) {
        {
            const std::lock_guard lock(m_mutex);
            if (m_received.contains(bytes) || std::chrono::steady_clock::now() > giveUp)
                break;
        }
        std::this_thread::sleep_for(10ms);
    }
    return received(quiet);
}

void SerialPeer::listen()
{
    while (!m_stop) {
        pollfd waiting{m_master, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0 || !(waiting.revents & POLLIN))
            continue;
        char buffer[256];
        const ssize_t count = ::read(m_master, buffer, sizeof buffer);
        if (count <= 0)
            continue;
        const std::lock_guard lock(m_mutex);
        m_received.append(buffer, count);
        m_last = std::chrono::steady_clock::now();
        for (const auto& [request, reply] : m_script) {
            if (m_received.endsWith(request) && !reply.isEmpty() && ::write(m_master, reply.data(), reply.size()) < 0)
                break;
        }
    }
}

FakeInvoicePrinter::FakeInvoicePrinter(std::optional<quint8> status)
{
    if (status)
        answer(QByteArray("\x10\x04\x01", 3), QByteArray(1, char(*status)));
}

QByteArray PrinterSink::printed(const QString& printer) const
{
    return readFile(QDir(m_folder).filePath(printer + ".prn"));
}

QString PrinterSink::spool(const QString& printer, const QByteArray& bytes)
{
    if (!refusal.isEmpty())
        return refusal;
    QFile file(QDir(m_folder).filePath(printer + ".prn"));
    if (!file.open(QIODevice::Append))
        return file.errorString();
    file.write(bytes);
    return {};
}

} // namespace kevra
