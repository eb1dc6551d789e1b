#pragma once

#include "shell/context.h"

namespace kevra {

/// How the remote helpers speak to the user. All three must be set.
struct RemoteFeedback {
    std::function<void(const QString&)> waitLine;
    std::function<void(const QString&)> stopMessage;
    /// The user has pressed Tab to give up a lookup.
    std::function<bool()> givenUp;
};

/// "host", "host:port" or "host,port" apart; the port is blank where none is given.
std::pair<QString, QString> hostAndPort(const QString& server);
/// Connects to a PostgreSQL server, given as hostAndPort() reads it. Nothing when that fails, and the server's
/// reason in `reason`.
std::optional<Location> getcnt(const QString& server, const QString& database, const QString& user,
                               const QString& password, QString* reason = nullptr);
/// The hosts of libpq's service file, sorted; PostgreSQL servers do not announce themselves on the network.
QStringList getSqlServersList(const RemoteFeedback& feedback);

/// A connection to a server beside the one that holds the data. Failures are shown, not thrown.
class Remote {
public:
    enum class Commits { Automatic, Manual };
    enum class MarkResult { Done = 1, QueryFailed = -1, NotUpdated = -2, NoRow = -2, NotAdded = -3, NoSuchString = -4 };

    Remote(Context& context, Location server, RemoteFeedback feedback);

    /// A field of the first row that meets the condition, or its empty value. Tries again until the limit of the
    /// settings is reached or the user gives up.
    Value getsqlname(const Column& field, const Expr& condition);
    /// "?" marks a parameter. Nothing after the stop message.
    std::optional<Rows> sqlrun(const QString& statement, const QList<Value>& parameters = {});

    /// Going back to automatic drops whatever was not committed.
    bool sqlsettrans(Commits commits);
    /// True only when the server confirms that the work is stored.
    bool sqlsetcomi();

    /// Stores one settings string, named as its column ("sysmark2"), in the program's row of `sysinit`.
    MarkResult savesqlmark(const QString& program, const QString& name);
    /// Loads all the strings from there.
    MarkResult getsqlmark(const QString& program);

    /// Appends a changeLogRow() to the server's `syskvlog` or `syskvlog_<suffix>` while the log is on.
    void insertlog(const Row& entry, const QString& suffix = {});

private:
    struct Wording {
        const char* chinese;
        const char* english;
    };

    QString text(Wording wording) const;
    void begin();
    void use(const std::function<void()>& work);
    bool persist(const std::function<bool()>& attempt, Wording waitLine, Wording stopMessage);

    Context& m_context;
    Database m_database;
    RemoteFeedback m_feedback;
    Commits m_commits = Commits::Automatic;
    QString m_transaction; ///< the server's id of the open one
    bool m_spoiled = false;
};

} // namespace kevra
