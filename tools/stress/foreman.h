#pragma once

#include "maintenance/rules/backup.h"
#include "support/books.h"
#include "support/engines.h"
#include "support/small_disk.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <map>

namespace kevra {

/// The name that a worker's server sessions go by, so that the foreman can tell when a killed one's have ended.
inline QString sessionName(int worker)
{
    return QString("kevra-worker-%1").arg(worker);
}

/// Names the server sessions of the worker that `settings` lead, for this run alone: a worker never saves them.
inline void nameSessions(Settings& settings, int worker)
{
    // Of a name given twice, libpq takes the last, which comes after the program's own.
    if (const QString server = settings.value(setting::server).trimmed(); !server.isEmpty())
        settings.setValue(setting::server, server + " application_name=" + sessionName(worker));
}

struct Plan {
    int operations = 0;
    int kills = 0;
    bool restartsServer = false;
    /// Part way, a backup is made while the workers go on, and a restore is tried.
    bool backsUp = false;
    /// No file may grow beyond this, as on a full disk, where no real small disk can be had.
    qint64 mostBytes = 0;
    /// Until the workers run out.
    bool onFullDisk = false;
};

/// Keeps worker processes busy, one for each role given, and does them harm on the way. The journal hears what they
/// say; its `attempts()` paces the run, and its `isSaving()` tells when a kill falls in mid-save.
template <class Journal>
class Foreman {
public:
    /// Each role is the first argument of a worker's command line, as "--worker" or "--till".
    Foreman(const QString& folder, std::vector<QString> roles, int seed)
        : m_folder(folder), m_server(Context(folder).settings.value(setting::server).trimmed()),
          m_roles(std::move(roles)), m_random(seed), m_nextId(seed * 100'000)
    {
    }

    /// Where the workers' program folder is.
    void moveTo(const QString& folder) { m_folder = folder; }

    void run(Plan plan)
    {
        const int start = journal.attempts();
        const int kills = plan.kills;
        // On a full disk hardly anything gets as far as a save, so there the workers just run out.
        const int share = plan.onFullDisk ? plan.operations / int(m_roles.size()) : std::numeric_limits<int>::max();
        for (const QString& role : m_roles)
            hire(role, share, plan.mostBytes);

        while (listen()) {
            const int done = journal.attempts() - start;
            if (plan.kills > 0 && done > qint64(plan.operations) * (kills - plan.kills + 1) / (kills + 1)
                && killOneInMidSave(share))
                --plan.kills;
            if (done > plan.operations / 2 && std::exchange(plan.restartsServer, false))
                restartServer();
            if (done > plan.operations / 3 && std::exchange(plan.backsUp, false))
                backUpUnderLoad();
            if (!plan.onFullDisk && done >= plan.operations && plan.kills == 0)
                break;
        }
        while (!m_workers.empty())
            dismiss(m_workers.begin()->first);
    }

    int killed() const { return m_killed; }

    Journal journal;
    /// What went wrong with the backup and the restore under load.
    QStringList problems;

private:
    struct Worker {
        QString role;
        QProcess process;
    };

    /// The backup must hold balanced books of one moment; the restore must wait for the others to leave.
    void backUpUnderLoad()
    {
        Context context(m_folder);
        const QString folder = context.home.createFolder("bak/load");
        try {
            backUp(context, context.home.path("data"), folder, [this](int, int) { listenOnce(); });
            Database copy({Engine::Sqlite, folder + "/" + DataFileName});
            if (const testing::AssertionResult books = booksBalance(copy); !books)
                problems << QString("the backup under load: ") + books.message();
            if (restore(context, folder, context.home.path("data"), [this](int, int) { listenOnce(); }))
                problems << "a restore went ahead while the workers were in";
        } catch (const Error& error) {
            problems << "the backup under load failed: " + error.message();
        }
    }

    void hire(const QString& role, int operations, qint64 mostBytes)
    {
        Worker& worker = m_workers[++m_nextId];
        worker.role = role;
        QProcess& process = worker.process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setChildProcessModifier([mostBytes] {
            const rlimit limit{rlim_t(mostBytes), rlim_t(mostBytes)};
            std::signal(SIGXFSZ, SIG_IGN);
            if (mostBytes)
                setrlimit(RLIMIT_FSIZE, &limit);
        });
        process.start(QCoreApplication::applicationFilePath(),
                      {role, m_folder, QString::number(m_nextId), QString::number(operations)});
    }

    void hear(int id)
    {
        for (QProcess& process = m_workers[id].process; process.canReadLine();)
            journal.hear(id, QString::fromUtf8(process.readLine()).trimmed());
    }

    /// Keeps the pipes flowing while the foreman itself is busy.
    void listenOnce()
    {
        QCoreApplication::processEvents();
        for (auto& [id, worker] : m_workers)
            hear(id);
    }

    /// False when all have ended.
    bool listen()
    {
        QThread::usleep(300);
        QCoreApplication::processEvents();
        bool anyAlive = false;
        for (auto& [id, worker] : m_workers) {
            hear(id);
            const QProcess& process = worker.process;
            anyAlive |= process.state() != QProcess::NotRunning;
            if (process.state() == QProcess::NotRunning
                && (process.exitStatus() == QProcess::CrashExit || process.exitCode() != 0))
                throw Error("a worker crashed");
        }
        return anyAlive;
    }

    /// A fresh worker of the same role takes the place of the one killed.
    bool killOneInMidSave(int share)
    {
        const auto victim = std::next(m_workers.begin(), m_random.bounded(int(m_workers.size())));
        if (!journal.isSaving(victim->first))
            return false;
        const QString role = victim->second.role;
        dismiss(victim->first);
        ++m_killed;
        hire(role, share, 0);
        return true;
    }

    void dismiss(int id)
    {
        m_workers[id].process.kill();
        m_workers[id].process.waitForFinished();
        hear(id);
        awaitSessionsEnd(id);
        journal.died(id);
        m_workers.erase(id);
    }

    /// The server runs on with what a killed worker sent last, its COMMIT above all, and may store its save after
    /// the worker that takes its place has read what the save changes: only once its sessions have ended is the save
    /// settled either way. The others are heard meanwhile, since one of them may hold a lock that it waits for.
    void awaitSessionsEnd(int id)
    {
        if (m_server.isEmpty())
            return;
        // Not the workers' database, which a move to another tablespace needs without connections.
        Database database({Engine::Postgres, m_server + " dbname=postgres"});
        const QDeadlineTimer patience(SessionPatienceMilliseconds);
        while (database.execute("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ?", {sessionName(id)})
                   .front()
                   .at(0)
                   .number()
               > 0) {
            if (patience.hasExpired())
                throw Error(
                    QString("the server still runs a session of worker %1 a minute after it was killed").arg(id));
            listenOnce();
            QThread::msleep(10);
        }
    }

    static constexpr int SessionPatienceMilliseconds = 60'000;

    static void restartServer()
    {
        if (!restartTestServer())
            throw Error("the server could not be restarted");
    }

    QString m_folder;
    /// Where the workers' PostgreSQL server is; empty for SQLite.
    QString m_server;
    std::vector<QString> m_roles;
    QRandomGenerator m_random;
    int m_nextId;
    int m_killed = 0;
    std::map<int, Worker> m_workers;
};

/// The exit status of a run that was to do harm and did none: neither a pass nor a fail.
inline constexpr int NoHarmDone = 77;

/// Runs on, short of the full disk that would refuse it, until the planted harm has landed: harm that lands by chance
/// would let a fast run pass or fail unseen. Answers whether it has, or no harm was planted.
template <class Journal, class Count>
bool runOnUntilHarmed(Foreman<Journal>& foreman, int operations, const Count& harmsDone)
{
    constexpr int MostRounds = 20;
    if (qEnvironmentVariable("KEVRA_STRESS_FAULT").isEmpty())
        return true;
    for (int round = 0; harmsDone() == 0 && round < MostRounds; ++round) {
        std::cout << "no harm done in " << foreman.journal.attempts() << " operations; running on\n";
        foreman.run({.operations = std::max(operations, 100)});
    }
    return harmsDone() > 0;
}

namespace full_disk {

/// The throwaway server's folder, which its own user can reach.
inline QString serverFolder()
{
    for (const QString& word : qEnvironmentVariable("KEVRA_TEST_SERVER").split(u' ', Qt::SkipEmptyParts)) {
        if (word.startsWith("host="))
            return word.mid(5);
    }
    throw Error("KEVRA_TEST_SERVER names no server folder");
}

/// Tried again while a killed worker's session, or the server's own cleaning, still uses the database.
inline void moveDatabase(const Location& server, const QString& name, const QString& tablespace)
{
    Database postgres(server);
    QDeadlineTimer patience(60'000);
    for (;;) {
        try {
            postgres.execute("ALTER DATABASE " + name + " SET TABLESPACE " + tablespace);
            return;
        } catch (const Error&) {
            if (patience.hasExpired())
                throw;
            QThread::msleep(100);
        }
    }
}

/// The database moved into a tablespace on a real small file system, so that the server meets the full disk
/// itself, and moved back afterwards, as when room is made again. The disk lies in the server's folder, where the
/// server's user can reach it.
template <class Journal>
void runOnServer(Foreman<Journal>& foreman, const ScratchDatabase& scratch, std::optional<SmallDisk>& disk,
                 int operations)
{
    constexpr auto Tablespace = "stress_full";
    const QString folder = serverFolder();
    const Location server{Engine::Postgres, qEnvironmentVariable("KEVRA_TEST_SERVER") + " dbname=postgres"};
    // Read before the move, which needs the database without connections.
    const Row here =
        Database(scratch.location()).execute("SELECT current_database(), pg_database_size(current_database())").front();
    const QString name = here.at(0).text();
    const qint64 bytes = here.at(1).text().toLongLong();
    const QString full = QDir(folder).filePath("full");
    QDir().mkpath(full);
    disk.emplace(full, int(bytes / 1024) + 64);
    if (!disk->mounted())
        return;
    const QFileInfo owner(folder);
    if (::chown(full.toLocal8Bit().constData(), owner.ownerId(), owner.groupId()) != 0)
        throw Error("the small disk cannot be handed to the server");
    Database(server).execute(QString("CREATE TABLESPACE %1 LOCATION '%2'").arg(Tablespace, full));
    moveDatabase(server, name, Tablespace);
    foreman.journal.expectFullDisk();
    foreman.run({.operations = operations, .onFullDisk = true});
    moveDatabase(server, name, "pg_default");
    Database(server).execute(QString("DROP TABLESPACE %1").arg(Tablespace));
}

} // namespace full_disk

/// The data moved onto a real small file system, so that the program meets the full disk itself; where no such disk
/// can be mounted, the workers' files may not grow instead on SQLite, and PostgreSQL goes without. Runs the foreman
/// there until its workers run out, and answers where the data now is.
template <class Journal>
Location runOnFullDisk(Foreman<Journal>& foreman, const ScratchDatabase& scratch, std::optional<SmallDisk>& disk,
                       int operations)
{
    if (scratch.location().engine == Engine::Postgres) {
        full_disk::runOnServer(foreman, scratch, disk, operations);
        return scratch.location();
    }
    const QString full = QDir(scratch.folder()).filePath("full");
    QDir().mkpath(full);
    const qint64 bytes = QFileInfo(scratch.location().address).size();
    disk.emplace(full, int(bytes / 1024) + 96);
    foreman.journal.expectFullDisk();
    if (!disk->mounted()) {
        foreman.run({.operations = operations, .mostBytes = bytes, .onFullDisk = true});
        return scratch.location();
    }
    // A worker dismissed in mid-save has left its rollback journal, which the first reader plays back; the file alone
    // would be torn.
    Database(scratch.location()).execute("SELECT COUNT(*) FROM sqlite_master");
    QDir(full).mkdir("data");
    // The key file is there only once a secret has been sealed.
    for (const char* name : {"sysinit.ovl", "sysinit.key", "data/kevra.db"}) {
        const QString source = QDir(scratch.folder()).filePath(name);
        if (QFile::exists(source) && !QFile::copy(source, QDir(full).filePath(name)))
            throw Error(QString("%1 could not be copied onto the small disk").arg(name));
    }
    foreman.moveTo(full);
    foreman.run({.operations = operations, .onFullDisk = true});
    return {Engine::Sqlite, QDir(full).filePath("data/kevra.db")};
}

/// Runs the check once it has the data alone: a killed worker's server session can still be running its last COMMIT,
/// and its presence lock goes with it.
inline void checkAlone(Database& database, const std::function<void()>& check)
{
    QDeadlineTimer patience(60'000);
    while (!database.exclusively(check)) {
        if (patience.hasExpired())
            throw Error("the workers' sessions did not end");
        QThread::msleep(50);
    }
}

} // namespace kevra
