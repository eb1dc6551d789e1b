#pragma once

#include <QByteArray>
#include <QStringList>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

namespace kevra {

/// A web server on 127.0.0.1 that answers every GET with one scripted page, on a thread of its own so that a
/// blocking client on the test's thread gets its answer.
class HttpListener {
public:
    /// `status` as the answer's first line has it, such as "500 Internal Server Error".
    explicit HttpListener(QByteArray page, QByteArray status = "200 OK");
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    /// "127.0.0.1:port"
    QString host() const;
    /// The request targets received so far: "/path?query".
    QStringList targets() const;

private:
    void serve(std::promise<quint16>& port);

    QByteArray m_page;
    QByteArray m_status;
    quint16 m_port = 0;
    std::atomic<bool> m_stopping = false;
    mutable std::mutex m_mutex;
    QStringList m_targets;
    std::thread m_thread;
};

} // namespace kevra
