/*
 * Answers one connection at a time on its own thread: it reads up to the blank line that ends the
 * headers, notes the target, sends the page and hangs up. Targets are shared with the test's
 * thread under a mutex.
 */
#include "support/http_listener.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <future>

namespace kevra {

namespace {

constexpr int PollMilliseconds = 50;
constexpr int ReadMilliseconds = 2000;

} // namespace

HttpListener::HttpListener(QByteArray page, QByteArray status) : m_page(std::move(page)), m_status(std::move(status))
{
    std::promise<quint16> port;
    std::future<quint16> bound = port.get_future();
    m_thread = std::thread([this, &port] { serve(port); });
    // Waits until the server listens, so host() has its port from the start and the promise, a
    // local that the thread holds by reference, outlives its use there.
    m_port = bound.get();
}

HttpListener::~HttpListener()
{
    m_stopping = true;
    m_thread.join();
}

QString HttpListener::host() const
{
    return QString("127.0.0.1:%1").arg(m_port);
}

QStringList HttpListener::targets() const
{
    const std::lock_guard lock(m_mutex);
    return m_targets;
}

void HttpListener::serve(std::promise<quint16>& port)
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    port.set_value(server.serverPort());
    while (!m_stopping) {
        if (!server.waitForNewConnection(PollMilliseconds))
            continue;
        QTcpSocket* client = server.nextPendingConnection();
        QByteArray request;
        while (!request.contains("\r\n\r\n") && client->waitForReadyRead(ReadMilliseconds))
            request += client->readAll();
        {
            const std::lock_guard lock(m_mutex);
            // "GET /a?b=1 HTTP/1.1" gives "/a?b=1". Noted before the answer goes out, so a client
            // that has its page finds its target listed.
            m_targets << QString::fromLatin1(request).section(u' ', 1, 1);
        }
        client->write("HTTP/1.0 " + m_status + "\r\nContent-Type: text/html\r\nContent-Length: "
                      + QByteArray::number(m_page.size()) + "\r\n\r\n" + m_page);
        client->waitForBytesWritten(ReadMilliseconds);
        client->disconnectFromHost();
        if (client->state() != QAbstractSocket::UnconnectedState)
            client->waitForDisconnected(ReadMilliseconds);
        delete client;
    }
}

} // namespace kevra
