#include "sample/masters.h"
#include "schema/tables.h"
#include "stress/foreman.h"
#include "stress/journal.h"
#include "stress/tills.h"
#include "stress/worker.h"
#include "support/books.h"
#include "support/engines.h"
#include "support/small_disk.h"

#include <QElapsedTimer>

#include <iostream>

using namespace kevra;

namespace {

constexpr int Workstations = 8;

/// KEVRA_STRESS_HELD_COMMIT=MILLISECONDS has the server hold each commit that moves the keeper's item (the last in
/// code order) that long, as a slow disk may: a keeper killed in mid-save is then still committing as the one that
/// takes its place reads the item.
void holdKeepersCommits(Database& database)
{
    const int milliseconds = qEnvironmentVariableIntValue("KEVRA_STRESS_HELD_COMMIT");
    if (milliseconds <= 0 || database.engine() != Engine::Postgres)
        return;
    const QString goods = goods::table.label();
    const QString code = goods::goodno.label();
    // Deferred to the commit, which the server then runs without its client.
    database.execute(QString("CREATE FUNCTION stress_held_commit() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                             "IF NEW.%1 = (SELECT max(%1 COLLATE \"C\") FROM %2) THEN PERFORM pg_sleep(%3); END IF; "
                             "RETURN NULL; END $$")
                         .arg(code, goods)
                         .arg(milliseconds / 1000.0));
    database.execute(QString("CREATE CONSTRAINT TRIGGER stress_held_commit AFTER UPDATE ON %1 DEFERRABLE INITIALLY "
                             "DEFERRED FOR EACH ROW EXECUTE FUNCTION stress_held_commit()")
                         .arg(goods));
}

/// Answers how many things are wrong, or nothing where harm was to be done and none was.
std::optional<int> stress(Engine engine, int operations, int kills, int seed)
{
    const ScratchDatabase scratch(engine);
    {
        Context context(scratch.folder());
        scratch.configure(context.settings);
        context.settings.save();
        context.openData();
        Clerk clerk(context, seed);
        writeMasters(context, clerk, 3, 5);
        holdKeepersCommits(context.db());
    }

    // One station keeps an item and the cheques, which the others leave alone, so that it knows what its documents
    // make of them.
    std::vector<QString> roles(Workstations - 1, "--worker");
    roles.emplace_back("--keeper");
    Foreman<Journal> foreman(scratch.folder(), roles, seed);
    QElapsedTimer clock;
    clock.start();
    foreman.run({operations, kills, engine == Engine::Postgres, true});
    runOnUntilHarmed(foreman, operations, [&] { return foreman.journal.harmsDone(); });
    const bool harms = !qEnvironmentVariable("KEVRA_STRESS_FAULT").isEmpty();
    const qint64 seconds = clock.elapsed() / 1000;
    // So that the failures of the full disk are told apart from those of the busy stations.
    const std::map<QString, int> beforeFullDisk = foreman.journal.outcomes();
    std::optional<SmallDisk> disk;
    const Location checked = runOnFullDisk(foreman, scratch, disk, 800);

    Database database(checked);
    QStringList problems;
    const auto check = [&] {
        database.snapshot([&] {
            problems = foreman.journal.discrepancies(database);
            if (const testing::AssertionResult books = booksBalance(database); !books)
                problems << books.message();
        });
    };
    checkAlone(database, check);

    problems << foreman.problems;
    const Journal& journal = foreman.journal;
    std::cout << testing::PrintToString(engine) << ": " << journal.attempts() << " operations in " << seconds << " s, "
              << foreman.killed() << " kills in mid-save" << (disk && disk->mounted() ? ", a real full disk" : "")
              << "; " << journal.savesDone() << " saves done (the floor " << journal.savesFloor() << ": half of the "
              << journal.savesTried() << " tried before the full disk)\n";
    for (const auto& [outcome, count] : foreman.journal.outcomes()) {
        std::cout << "  " << count << '\t' << outcome.toStdString();
        if (const int onFullDisk = count - (beforeFullDisk.contains(outcome) ? beforeFullDisk.at(outcome) : 0))
            std::cout << "\t(" << onFullDisk << " of them on the full disk)";
        std::cout << '\n';
    }
    for (const QString& problem : problems)
        std::cout << "  WRONG " << problem.toStdString() << '\n';
    if (harms) {
        std::cout << "  " << journal.harmsDone() << " saves harmed on purpose\n";
        if (journal.harmsDone() == 0) {
            std::cout << "no harm done: the run neither passes nor fails\n";
            return std::nullopt;
        }
    }
    return int(problems.size());
}

/// Refuses harm that the run cannot do: a run that was told to do harm and did none would pass for a clean one.
bool canDo(const QStringList& faults)
{
    const QString fault = qEnvironmentVariable("KEVRA_STRESS_FAULT");
    if (fault.isEmpty() || faults.contains(fault))
        return true;
    std::cerr << "KEVRA_STRESS_FAULT=" << fault.toStdString() << " is no harm that this run can do; it knows "
              << faults.join(", ").toStdString() << '\n';
    return false;
}

} // namespace

int main(int argc, char** argv)
try {
    const QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == "--worker" || arguments.value(1) == "--keeper") {
        // Qt's driver mourns each statement of a lost connection.
        QLoggingCategory::setFilterRules("default.warning=false");
        Context context(arguments[2]);
        nameSessions(context.settings, arguments[3].toInt());
        work(context, arguments[3].toInt(), arguments[4].toInt(), arguments[1] == "--keeper");
        return EXIT_SUCCESS;
    }
    if (arguments.value(1) == "--till" || arguments.value(1) == "--office") {
        QLoggingCategory::setFilterRules("default.warning=false");
        Context context(arguments[2]);
        nameSessions(context.settings, arguments[3].toInt());
        (arguments[1] == "--till" ? tillWork : officeWork)(context, arguments[3].toInt(), arguments[4].toInt());
        return EXIT_SUCCESS;
    }
    // A last word "sqlite" or "postgres" runs on that engine alone.
    std::vector<Engine> engines{Engine::Sqlite, Engine::Postgres};
    if (const QString last = arguments.size() > 2 ? arguments.last() : QString();
        last == "sqlite" || last == "postgres") {
        engines = {last == "sqlite" ? Engine::Sqlite : Engine::Postgres};
        arguments.removeLast();
    }
    if (arguments.value(1) == "--tills" && arguments.size() >= 3 && arguments.size() <= 5) {
        if (!canDo(tillFaults()))
            return EXIT_FAILURE;
        int problems = 0;
        for (const Engine engine : engines) {
            const std::optional<int> found = tillRun(engine, arguments[2].toInt(), arguments.value(3, "0").toInt(),
                                                     arguments.value(4, "17").toInt());
            if (!found)
                return NoHarmDone;
            problems += *found;
        }
        return problems == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (arguments.size() < 3 || arguments.size() > 4 || arguments.value(1).startsWith("--")) {
        std::cerr
            << "usage: tools/with-postgres kevra-stress OPERATIONS KILLS [SEED] [sqlite|postgres]\n"
               "       tools/with-postgres kevra-stress --tills OPERATIONS [KILLS [SEED]] [sqlite|postgres]   (eight tills "
               "and the back office on one invoice roll, so many operations finished on each engine)\n";
        return EXIT_FAILURE;
    }
    if (!canDo(workerFaults()))
        return EXIT_FAILURE;
    int problems = 0;
    bool undecided = false;
    for (const Engine engine : engines) {
        const std::optional<int> found =
            stress(engine, arguments[1].toInt(), arguments[2].toInt(), arguments.value(3, "1").toInt());
        problems += found.value_or(0);
        undecided |= !found;
    }
    return undecided ? NoHarmDone : problems > 0 ? EXIT_FAILURE : EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
