#include "maintenance/rules/backup.h"
#include "sample/masters.h"
#include "stress/journal.h"
#include "stress/tills.h"
#include "stress/worker.h"
#include "support/books.h"
#include "support/engines.h"
#include "support/small_disk.h"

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
    /// Halfway, a backup is made while the workers go on, and a restore is tried.
    bool backsUp = false;
    /// No file may grow beyond this, as on a full disk, where no real small disk can be had.
    qint64 mostBytes = 0;
    /// Until the workers run out.
    bool onFullDisk = false;
};

/// Keeps eight worker processes busy, and does them harm on the way.
class Foreman {
public:
    Foreman(const ScratchDatabase& scratch, int seed)
        : m_folder(scratch.folder()), m_random(seed), m_nextId(seed * 100'000)
    {
    }

    /// Where the workers' program folder is.
    void moveTo(const QString& folder) { m_folder = folder; }

    void run(Plan plan)
    {
        const int start = journal.attempts();
        const int kills = plan.kills;
        // On a full disk hardly anything gets as far as a save, so there the workers just run out.
        const int share = plan.onFullDisk ? plan.operations / Workstations : std::numeric_limits<int>::max();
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
            if (done > plan.operations / 3 && std::exchange(plan.backsUp, false))
                backUpUnderLoad();
            if (!plan.onFullDisk && done >= plan.operations && plan.kills == 0)
                break;
        }
        while (!m_workers.empty())
            dismiss(m_workers.begin()->first);
    }

    Journal journal;
    /// What went wrong with the backup and the restore under load.
    QStringList problems;

private:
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
                      {"--worker", m_folder, QString::number(m_nextId), QString::number(operations)});
    }

    void hear(int id)
    {
        for (QProcess& process = m_workers[id]; process.canReadLine();)
            journal.hear(id, QString::fromUtf8(process.readLine()).trimmed());
    }

    /// Keeps the pipes flowing while the foreman itself is busy.
    void listenOnce()
    {
        QCoreApplication::processEvents();
        for (auto& [id, process] : m_workers)
            hear(id);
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

    QString m_folder;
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
    foreman.run({operations, kills, engine == Engine::Postgres, true});
    // So that the failures of the full disk are told apart from those of the busy stations.
    const std::map<QString, int> beforeFullDisk = foreman.journal.outcomes();
    Location checked = scratch.location();
    std::optional<SmallDisk> disk;
    if (engine == Engine::Sqlite) {
        // A real small file system with the data on it, so that the program meets the full disk itself.
        const QString full = QDir(scratch.folder()).filePath("full");
        QDir().mkpath(full);
        const qint64 bytes = QFileInfo(scratch.location().address).size();
        disk.emplace(full, int(bytes / 1024) + 96);
        foreman.journal.expectFullDisk();
        if (disk->mounted()) {
            QDir(full).mkdir("data");
            for (const char* name : {"sysinit.ovl", "sysinit.key", "data/kevra.db"})
                QFile::copy(QDir(scratch.folder()).filePath(name), QDir(full).filePath(name));
            foreman.moveTo(full);
            checked = {Engine::Sqlite, QDir(full).filePath("data/kevra.db")};
            foreman.run({.operations = 800, .onFullDisk = true});
        } else {
            foreman.run({.operations = 800, .mostBytes = bytes, .onFullDisk = true});
        }
    }

    Database database(checked);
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

    problems << foreman.problems;
    std::cout << testing::PrintToString(engine) << ": " << foreman.journal.attempts() << " operations, " << kills
              << " kills" << (disk && disk->mounted() ? ", a real full disk" : "") << "\n";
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
    if (arguments.value(1) == "--till" || arguments.value(1) == "--office") {
        QLoggingCategory::setFilterRules("default.warning=false");
        Context context(arguments[2]);
        (arguments[1] == "--till" ? tillWork : officeWork)(context, arguments[3].toInt(), arguments[4].toInt());
        return EXIT_SUCCESS;
    }
    if (arguments.value(1) == "--tills" && (arguments.size() == 3 || arguments.size() == 4)) {
        int problems = 0;
        for (const Engine engine : {Engine::Sqlite, Engine::Postgres})
            problems += tillRun(engine, arguments[2].toInt(), arguments.value(3, "0").toInt());
        return problems == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (arguments.size() < 3) {
        std::cerr << "usage: tools/with-postgres kevra-stress OPERATIONS KILLS [SEED]\n"
                     "       tools/with-postgres kevra-stress --tills OPERATIONS [KILLS]   (eight tills and the back "
                     "office on one invoice roll)\n";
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
