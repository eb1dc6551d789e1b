#pragma once

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

namespace kevra {

/// Stands between the workstations and the test server as the network does, passing every byte both ways, and
/// fails as a network fails: it goes down and comes back, or it loses the server's answer to a commit that the
/// server has carried out. While it lives, KEVRA_TEST_SERVER leads through it, so a ScratchDatabase made after it
/// is reached through it alone.
class ServerLink {
public:
    ServerLink();
    ~ServerLink();
    ServerLink(const ServerLink&) = delete;
    ServerLink& operator=(const ServerLink&) = delete;

    /// The next commit is carried out and its answer never reaches the workstation: the link drops there.
    void loseNextCommitAnswer() { m_loseCommitAnswer = true; }
    /// Whether an answer to a commit was lost since the last call.
    bool lostCommitAnswer() { return m_lostCommitAnswer.exchange(false); }
    /// Every connection drops, and none is made again until up(). Answers once the link is down.
    void down();
    /// Whole again: connections are made, and an answer still to be lost is not.
    void up()
    {
        m_loseCommitAnswer = false;
        m_down = false;
    }

private:
    void relay();

    QTemporaryDir m_folder;
    QString m_server;
    QString m_previous;
    int m_listening = -1;
    std::atomic_bool m_loseCommitAnswer = false;
    std::atomic_bool m_lostCommitAnswer = false;
    std::atomic_bool m_down = false;
    std::atomic_bool m_ending = false;
    /// Rounds of the relay, each of which sees the flags anew.
    std::atomic_int m_rounds = 0;
    std::thread m_relay;
};

} // namespace kevra
