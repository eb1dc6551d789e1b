/*
 * Relays bytes between clients and the PostgreSQL server over Unix sockets, from one thread that
 * polls all connections in rounds. The constructor points KEVRA_TEST_SERVER at a socket in its own
 * folder and the destructor restores it. The test's thread steers the relay through atomic flags
 * alone; the connections belong to the relay thread.
 */
#include "support/server_link.h"

#include <QRegularExpression>
#include <QThread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace kevra {

namespace {

// PostgreSQL clients given a folder as host look for a socket of this name in it, the number being
// the port.
constexpr char SocketName[] = "/.s.PGSQL.5432";

sockaddr_un addressOf(const QString& folder)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = (folder + SocketName).toLocal8Bit();
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    return address;
}

/// A workstation's connection and the server's end of it.
struct Pair {
    int workstation = -1;
    int server = -1;
    /// The commit went through: the server's answer to it goes nowhere, and then the link drops.
    bool losing = false;
    // Gathered over several reads, so that a commit's answer is recognised even when it arrives in
    // pieces.
    QByteArray answer;

    void close()
    {
        ::close(workstation);
        ::close(server);
        workstation = server = -1;
    }
};

/// Passes what waits on one end to the other; false when either end has gone.
bool pass(int from, int to, QByteArray* kept = nullptr)
{
    char buffer[16384];
    const ssize_t read = ::recv(from, buffer, sizeof buffer, 0);
    if (read <= 0)
        return false;
    if (kept) {
        kept->append(buffer, read);
        return true;
    }
    return ::send(to, buffer, size_t(read), MSG_NOSIGNAL) == read;
}

} // namespace

ServerLink::ServerLink() : m_previous(qEnvironmentVariable("KEVRA_TEST_SERVER"))
{
    static const QRegularExpression host(R"(host=(\S+))");
    m_server = host.match(m_previous).captured(1);
    m_listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(m_folder.path());
    ::bind(m_listening, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::listen(m_listening, 64);
    qputenv("KEVRA_TEST_SERVER", QString(m_previous).replace(host, "host=" + m_folder.path()).toLocal8Bit());
    m_relay = std::thread([this] { relay(); });
}

ServerLink::~ServerLink()
{
    m_ending = true;
    m_relay.join();
    ::close(m_listening);
    qputenv("KEVRA_TEST_SERVER", m_previous.toLocal8Bit());
}

void ServerLink::down()
{
    // If the flag is set during the round that will raise the count from 7 to 8, only the next
    // round surely sees it from its start, so the wait lasts until 9.
    m_down = true;
    // A round that began before the flag may still pass bytes; the one after it has dropped every connection.
    const int seen = m_rounds;
    while (m_rounds < seen + 2)
        QThread::usleep(200);
}

void ServerLink::relay()
{
    std::vector<Pair> pairs;
    while (!m_ending) {
        std::vector<pollfd> watched{{m_listening, POLLIN, 0}};
        for (const Pair& pair : pairs)
            watched.insert(watched.end(), {{pair.workstation, POLLIN, 0}, {pair.server, POLLIN, 0}});
        ::poll(watched.data(), watched.size(), 10);
        // A connection accepted below has no entry in `watched` yet and waits for the next round.
        // Pair 0 has entries 1 and 2, pair 1 has 3 and 4.
        const std::size_t watchedPairs = pairs.size();
        if (watched[0].revents & POLLIN) {
            Pair pair{::accept(m_listening, nullptr, nullptr), ::socket(AF_UNIX, SOCK_STREAM, 0)};
            const sockaddr_un server = addressOf(m_server);
            if (m_down || ::connect(pair.server, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0)
                pair.close();
            else
                pairs.push_back(pair);
        }
        for (std::size_t index = 0; index < watchedPairs; ++index) {
            Pair& pair = pairs[index];
            const pollfd& fromWorkstation = watched[1 + 2 * index];
            const pollfd& fromServer = watched[2 + 2 * index];
            bool open = !m_down;
            if (open && fromWorkstation.revents) {
                char peek[16384];
                // Peeking leaves the bytes in the socket, so pass() still sends the commit on to
                // the server.
                const ssize_t waiting = ::recv(pair.workstation, peek, sizeof peek, MSG_PEEK);
                if (waiting > 0 && m_loseCommitAnswer && QByteArray(peek, waiting).contains("COMMIT")) {
                    m_loseCommitAnswer = false;
                    pair.losing = true;
                }
                open = pass(pair.workstation, pair.server);
            }
            if (open && fromServer.revents) {
                open = pass(pair.server, pair.workstation, pair.losing ? &pair.answer : nullptr);
                // The server has carried the commit out once it names it done.
                if (pair.losing && pair.answer.contains(QByteArray("COMMIT", 7))) {
                    // The seventh byte matched is the zero that ends the server's command tag. The
                    // flag is set before the link drops, so a workstation that notices the drop
                    // finds it set.
                    m_lostCommitAnswer = true;
                    open = false;
                }
            }
            if (!open)
                pair.close();
        }
        std::erase_if(pairs, [](const Pair& pair) { return pair.workstation < 0; });
        ++m_rounds;
    }
    for (Pair& pair : pairs)
        pair.close();
}

} // namespace kevra
