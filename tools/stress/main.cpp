#include "sample/masters.h"
#include "stress/journal.h"
#include "stress/worker.h"
#include "support/books.h"
#include "support/engines.h"

#include <QDeadlineTimer>

#include <sys/resource.h>

#include <csignal>
#include <iostream>

using namespace kevra;

namespace {

constexpr int Workstations = 8;

struct Plan {
    int operations = 0;
    int kills = 0;
    bool restartsServer = false;
    /// No file may grow beyond this, as on a full disk.
    qint64 mostBytes = 0;
};

/// Keeps eight worker processes busy, and does them harm on the way.
class Foreman {
public:
    Foreman(const ScratchDatabase& scratch, int seed) : m_scratch(scratch), m_random(seed), m_nextId(seed * 100'000) {}

    void run(Plan plan)
    {
        const int start = journal.attempts();
        const int kills = plan.kills;
        // On a full disk hardly anything gets as far as a save, so there the workers just run out.
        const int share = plan.mostBytes ? plan.operations / Workstations : std::numeric_limits<int>::max();
        for (int count = 0; count < Workstations; ++count)
            hire(share, plan.mostBytes);

        while (listen()) {
            const int done = journal.attempts() - start;
            if (plan.kills > 0 && done > qint64(plan.operations) * (kills - plan.kills + 1) / (kills + 1)
                && killOneInMidSave()) {
                --plan.kills;
                hire(share, 0);
            }
            if (done > plan.operations / 2 && std::exchange(plan.restartsServer, false))
                restartServer();
            if (!plan.mostBytes && done >= plan.operations && plan.kills == 0)
                break;
        }
        while (!m_workers.empty())
            dismiss(m_workers.begin()->first);
    }

    Journal journal;

private:
    void hire(int operations, qint64 mostBytes)
    {
        QProcess& process = m_workers[++m_nextId];
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setChildProcessModifier([mostBytes] {
            const rlimit limit{rlim_t(mostBytes), rlim_t(mostBytes)};
            std::signal(SIGXFSZ, SIG_IGN);
            if (mostBytes)
                setrlimit(RLIMIT_FSIZE, &limit);
        });
        process.start(QCoreApplication::applicationFilePath(),
                      {"--worker", m_scratch.folder(), QString::number(m_nextId), QString::number(operations)});
    }

    void hear(int id)
    {
        for (QProcess& process = m_workers[id]; process.canReadLine();)
            journal.hear(id, QString::fromUtf8(process.readLine()).trimmed());
    }

    /// False when all have ended.
    bool listen()
    {
        QThread::usleep(300);
        QCoreApplication::processEvents();
        bool anyAlive = false;
        for (auto& [id, process] : m_workers) {
            hear(id);
            anyAlive |= process.state() != QProcess::NotRunning;
            if (process.state() == QProcess::NotRunning
                && (process.exitStatus() == QProcess::CrashExit || process.exitCode() != 0))
                throw Error("a worker crashed");
        }
        return anyAlive;
    }

    bool killOneInMidSave()
    {
        const int id = std::next(m_workers.begin(), m_random.bounded(int(m_workers.size())))->first;
        if (!journal.isSaving(id))
            return false;
        dismiss(id);
        return true;
    }

    void dismiss(int id)
    {
        m_workers[id].kill();
        m_workers[id].waitForFinished();
        hear(id);
        journal.died(id);
        m_workers.erase(id);
    }

    static void restartServer()
    {
        QProcess restart;
        restart.setStandardOutputFile(QProcess::nullDevice());
        restart.start("sh", {"-c", qEnvironmentVariable("KEVRA_TEST_RESTART", "false")});
        if (!restart.waitForFinished(120'000) || restart.exitCode() != 0)
            throw Error("the server could not be restarted");
    }

    const ScratchDatabase& m_scratch;
    QRandomGenerator m_random;
    int m_nextId;
    std::map<int, QProcess> m_workers;
};

/// Answers how many things are wrong.
int stress(Engine engine, int operations, int kills, int seed)
{
    const ScratchDatabase scratch(engine);
    {
        Context context(scratch.folder());
        scratch.configure(context.settings);
        context.settings.save();
        context.openData();
        Clerk clerk(context, seed);
        writeMasters(context, clerk, 3, 5);
    }

    Foreman foreman(scratch, seed);
    foreman.run({operations, kills, engine == Engine::Postgres});
    // So that the failures of the full disk are told apart from those of the busy stations.
    const std::map<QString, int> beforeFullDisk = foreman.journal.outcomes();
    if (engine == Engine::Sqlite)
        foreman.run({.operations = 800, .mostBytes = QFileInfo(scratch.location().address).size()});

    Database database(scratch.location());
    QStringList problems;
    const auto check = [&] {
        database.snapshot([&] {
            problems = foreman.journal.discrepancies(database);
            if (const testing::AssertionResult books = booksBalance(database); !books)
                problems << books.message();
        });
    };
    // A killed worker's server session can still be running its last COMMIT; its presence lock goes with it.
    QDeadlineTimer patience(60'000);
    while (!database.exclusively(check)) {
        if (patience.hasExpired())
            throw Error("the workers' sessions did not end");
        QThread::msleep(50);
    }

    std::cout << testing::PrintToString(engine) << ": " << foreman.journal.attempts() << " operations, " << kills
              << " kills\n";
    for (const auto& [outcome, count] : foreman.journal.outcomes()) {
        std::cout << "  " << count << '\t' << outcome.toStdString();
        if (const int onFullDisk = count - (beforeFullDisk.contains(outcome) ? beforeFullDisk.at(outcome) : 0))
            std::cout << "\t(" << onFullDisk << " of them on the full disk)";
        std::cout << '\n';
    }
    for (const QString& problem : problems)
        std::cout << "  WRONG " << problem.toStdString() << '\n';
    return int(problems.size());
}

} // namespace

int main(int argc, char** argv)
try {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == "--worker") {
        // Qt's driver mourns each statement of a lost connection.
        QLoggingCategory::setFilterRules("default.warning=false");
        Context context(arguments[2]);
        work(context, arguments[3].toInt(), arguments[4].toInt());
        return EXIT_SUCCESS;
    }
    if (arguments.size() < 3) {
        std::cerr << "usage: tools/with-postgres kevra-stress OPERATIONS KILLS [SEED]\n";
        return EXIT_FAILURE;
    }
    int problems = 0;
    for (const Engine engine : {Engine::Sqlite, Engine::Postgres})
        problems += stress(engine, arguments[1].toInt(), arguments[2].toInt(), arguments.value(3, "1").toInt());
    return problems == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
