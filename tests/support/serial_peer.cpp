#include "support/serial_peer.h"

#include "support/files.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

namespace kevra {

using namespace std::chrono_literals;

SerialPeer::SerialPeer(std::chrono::milliseconds lag) : m_lag(lag)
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

namespace {

// No device text holds it: 0xff starts no character of code page 950.
const QByteArray Fence("\xff\x1d"
                       "fence"
                       "\x1d\xff");
// Generous: the pseudo-terminal passes bytes on from a kernel worker, which a loaded machine may run late.
constexpr auto FenceLimit = 60s;

} // namespace

SerialPeer::Mark SerialPeer::mark() const
{
    return fence() + Fence.size();
}

QByteArray SerialPeer::since(Mark mark) const
{
    return take(mark);
}

QByteArray SerialPeer::take(Mark& mark) const
{
    const qsizetype end = fence();
    const std::lock_guard lock(m_mutex);
    const QByteArray came = m_received.mid(mark, end - mark).replace(Fence, "");
    mark = end + Fence.size();
    return came;
}

qsizetype SerialPeer::fence() const
{
    // One at a time, so that the fence found is the one sent.
    const std::lock_guard one(m_fencing);
    std::unique_lock lock(m_mutex);
    const qsizetype from = m_received.size();
    lock.unlock();
    // The program's writes have returned, so the line carries the fence behind every byte that it sent.
    if (::write(m_keeper, Fence.data(), Fence.size()) != Fence.size())
        throw std::runtime_error("the fence could not be sent");
    lock.lock();
    qsizetype at = -1;
    if (!m_arrived.wait_for(lock, FenceLimit, [&] { return (at = m_received.indexOf(Fence, from)) >= 0; }))
        throw std::runtime_error("the pseudo-terminal did not pass its fence on within a minute");
    return at;
}

void SerialPeer::listen()
{
    while (!m_stop) {
        pollfd waiting{m_master, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0 || !(waiting.revents & POLLIN))
            continue;
        std::this_thread::sleep_for(m_lag);
        char buffer[256];
        const ssize_t count = ::read(m_master, buffer, sizeof buffer);
        if (count <= 0)
            continue;
        const std::lock_guard lock(m_mutex);
        m_received.append(buffer, count);
        for (const auto& [request, reply] : m_script) {
            if (m_received.endsWith(request) && !reply.isEmpty() && ::write(m_master, reply.data(), reply.size()) < 0)
                break;
        }
        m_arrived.notify_all();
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
