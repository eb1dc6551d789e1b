/*
 * Runs the bench and writes its figures as JSON, and also serves as the child process that the
 * bench starts. With a data folder and a result file, main() takes each chosen engine through
 * measure(), which loads the companies, runs the chosen parts and hands each figure with its
 * target to Results. With a first word that starts with two dashes, it plays the program's start,
 * tells its memory or runs one import. A missed target is only recorded, while an exception ends
 * the run before the results are saved.
 */
#include "app/start_up.h"
#include "app/windows.h"
#include "bench/measures.h"
#include "framework/forms/theme.h"
#include "maintenance/rules/backup.h"
#include "support/books.h"
#include "support/headless.h"

#include <iostream>

using namespace kevra;

namespace {

class Results {
public:
    void add(const QString& name, Engine engine, double value, const QString& unit, double target)
    {
        const QString engineName = QString::fromStdString(testing::PrintToString(engine));
        // Rounded before it is compared, so what is printed and what is judged agree: 1.504
        // becomes 1.5 and meets a target of 1.5, while 1.506 becomes 1.51 and misses it.
        value = std::round(value * 100) / 100;
        m_rows << QJsonObject{{"name", name}, {"engine", engineName}, {"value", value},
                              {"unit", unit}, {"target", target},     {"ok", value <= target}};
        std::cout << QString("%1 %2 %3 %4 <= %5 %6")
                         .arg(name, -46)
                         .arg(engineName, -9)
                         .arg(value, 9, 'f', 2)
                         .arg(unit, -3)
                         .arg(target, -5)
                         .arg(value <= target ? "ok" : "MISS")
                         .toStdString()
                  << std::endl;
    }

    // QSaveFile puts the new file in place only at commit(), so a failed write leaves earlier
    // results as they were.
    void save(const QString& path) const
    {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(m_rows).toJson()) < 0 || !file.commit())
            throw Error("cannot write " + path);
    }

private:
    QJsonArray m_rows;
};

/// An installation that holds a copy of a sample company.
class Installation : public ScratchDatabase {
public:
    Installation(Engine engine, const QString& backup) : ScratchDatabase(engine)
    {
        // Restored as a clerk would restore it: a backup holds the rows, the live structure adds the indexes.
        Context context(folder());
        // The settings are saved because the installation is opened again later from its folder,
        // by a Station or by a child process that is given nothing but the path. This context
        // lasts only for the constructor.
        configure(context.settings);
        context.settings.save();
        context.openData();
        if (!restore(context, backup, context.home.path("data"), [](int, int) {}))
            throw Error("cannot load " + backup);
    }
};

/// A process of its own, since the first start is what the user waits for.
double startingTime(const Installation& installation)
{
    // execute() returns when the child ends, and the child ends right after startUp(), so this is
    // the whole way from launching the process to the desk.
    return milliseconds([&] {
        QProcess::execute(QCoreApplication::applicationFilePath(), {"--start", installation.folder()});
    });
}

/// Likewise, so that nothing measured before counts.
double memoryOf(const Installation& installation)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {"--memory", installation.folder()});
    process.waitForFinished(-1);
    // The child prints nothing but the number when asked for memory.
    return process.readAllStandardOutput().toDouble();
}

/// What the program does at its start; then it tells its memory with ten screens, if that is wanted.
int runAsProgram(const QString& folder, bool tellsMemory)
{
    theme::apply();
    Context context(folder);
    const Registry registry = allWindows();
    MainWindow window(context, registry);
    act([&] {
        window.showMaximized();
        startUp(window);
    });
    if (tellsMemory)
        std::cout << memoryWithTenScreens(window.workspace()) << std::flush;
    // Leaves without running destructors, so that closing down does not count in startingTime().
    // It does not flush the streams either, hence the flush above.
    std::_Exit(EXIT_SUCCESS);
}

/// The small company's and the large one's, each step taken on both in turns.
PairedMeasures timesOf(const Installation& small, const Installation& large)
{
    // The starts are timed before this process opens stations on the two companies.
    const Pair start = inTurns(
        9, [&] { return startingTime(small); }, [&] { return startingTime(large); });
    Station smallStation(small);
    Station largeStation(large);
    const Stations stations{smallStation, largeStation};
    PairedMeasures times = screenTimes(stations);
    // Put in front, so the results run from the start through the screens to the cashier.
    times.emplace(times.begin(), "start to desk", start);
    std::ranges::move(cashierTimes(stations), std::back_inserter(times));
    return times;
}

/// Which parts of the bench run: all, or those named on the command line.
class Selection {
public:
    explicit Selection(QStringList names) : m_names(std::move(names)) {}
    // With no engine named, both run.
    bool hasEngine(Engine engine) const
    {
        const bool namesEngine = m_names.contains("sqlite") || m_names.contains("postgres");
        return !namesEngine || m_names.contains(engine == Engine::Sqlite ? "sqlite" : "postgres");
    }
    // Any word that is not an engine counts as a part, a report's name too.
    bool hasAnyPart() const
    {
        return std::ranges::any_of(m_names, [](const QString& name) { return name != "sqlite" && name != "postgres"; });
    }
    // With no part named, each part is wanted: "sqlite" alone runs them on SQLite. With "pgrttotc"
    // alone, "statistics" is not wanted, so a report needs its part named beside it.
    bool hasPart(const QString& name) const { return !hasAnyPart() || m_names.contains(name); }
    // True for "import sqlite", false for "import pdf" and for no words at all.
    bool hasOnlyPart(const QString& name) const
    {
        return m_names.contains(name) && std::ranges::all_of(m_names, [&](const QString& each) {
                   return each == name || each == "sqlite" || each == "postgres";
               });
    }
    /// Statistics reports named by their window, as `statistics pgrttotc`.
    QStringList reports() const
    {
        // Reports are told by their first letter, so a new part or engine that begins with p must
        // be taken out here as well.
        QStringList named = m_names;
        named.removeIf([](const QString& name) { return !name.startsWith('p'); });
        named.removeAll("posting");
        named.removeAll("postgres");
        named.removeAll("pdf");
        return named;
    }

private:
    QStringList m_names;
};

void measure(Engine engine, const QString& data, const Selection& selection, Results& results)
{
    // On a company of its own, so first and only when named.
    if (selection.hasAnyPart() && selection.hasPart("import")) {
        for (const auto& [name, value] : importTimes(engine, data)) {
            // Unit and target are chosen by how the names from importTimes() end, so those names
            // and these tests must change together. "bare seconds" does not end in "/ bare" and
            // stays a time.
            const bool isRatio = name.endsWith("/ bare");
            const bool isMemory = name.endsWith("MB");
            if (isRatio || isMemory)
                results.add(name, engine, value, isRatio ? "x" : "MB", isRatio ? 2 : 500);
            else
                results.add(name, engine, value, "s", name.endsWith("between answers") ? 0.5 : 1e9);
        }
        // Spares loading the large company when nothing else was asked for.
        if (selection.hasOnlyPart("import"))
            return;
    }
    // Shared by all the parts below, so what one part writes is there for the next.
    const Installation large(engine, data + "/large");
    if (selection.hasPart("screens")) {
        for (const auto& [name, time] : timesOf(Installation(engine, data + "/small"), large)) {
            results.add(name + ", large / small", engine, time.ratio, "x", 1.5);
            // The first matching beginning decides: "start to desk" gets 500, "open cashier" 100,
            // and "cashier: line by tile" falls through to 50.
            results.add(name + ", large", engine, time.large, "ms",
                        name.startsWith("start")      ? 500
                        : name.startsWith("checkout") ? 300
                        : name.startsWith("open")     ? 100
                                                      : 50);
        }
    }
    if (selection.hasPart("memory"))
        results.add("memory with the cashier and nine screens", engine, memoryOf(large), "MB", 150);

    // Opened only after the screens and the memory, which open the large company through stations
    // or a process of their own.
    Station station(large);
    if (selection.hasPart("lists"))
        results.add("End in the issue pick list / its first page", engine, issueListEnd(station), "x", 2);
    if (selection.hasPart("posting"))
        results.add("posting an issue / its bare statements", engine, postingOverhead(station), "x", 3);
    if (selection.hasPart("modules")) {
        results.add("cheque batches / bare", engine, chequeBatchOverhead(station), "x", 2);
        results.add("20,000-line count file / bare", engine, countImportOverhead(station), "x", 2);
        results.add("30,000-row serial import / bare", engine, serialImportOverhead(station), "x", 2);
        results.add("cash book, all years / bare fetch", engine, cashBookOverhead(station), "x", 2);
        results.add("call poll, a tick", engine, callPollTick(station), "ms", 5);
    }
    if (selection.hasPart("pdf"))
        results.add("10,000 rows to PDF / bare painter", engine, pdfOverhead(station), "x", 2);
    // The first list holds ratios to a bare fetch, the second times in milliseconds.
    const auto addReports = [&](const std::pair<Measures, Measures>& measured) {
        for (const auto& [name, ratio] : measured.first)
            results.add(name + " rows / bare fetch", engine, ratio, "x", 1.5);
        for (const auto& [name, time] : measured.second)
            results.add(name + " first page, all years", engine, time, "ms", 2000);
    };
    if (selection.hasPart("statistics"))
        addReports(statisticsOverheads(station, selection.reports()));
    if (selection.hasPart("stock"))
        addReports(stockOverheads(station, selection.reports()));
    // The parts above work on the company's real books. If these no longer balance, the figures
    // are not worth keeping, and the exception stops the run before they are saved.
    if (const testing::AssertionResult books = booksBalance(station.database()); !books)
        throw Error(books.message());
}

} // namespace

// An error in a child ends here too, and its exit code is what importTimes() checks.
int main(int argc, char** argv)
try {
    // Comes first, since Qt knows the arguments only once the application exists.
    const auto application = headlessApplication(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        throw Error("run it through ./bench");
    if (arguments[1] == "--import" && arguments.size() == 5)
        return runImport(arguments[2], arguments[3], arguments[4]);
    // These are the calls of startingTime() and memoryOf(), with the installation's folder as the
    // second word.
    if (arguments[1].startsWith("--"))
        return runAsProgram(arguments[2], arguments[1] == "--memory");

    // Any further words pick parts (screens, lists, memory, posting, modules, pdf, statistics, stock, import) or an
    // engine (sqlite, postgres). The import of a million rows runs only when named.
    const Selection selection(arguments.mid(3));
    Results results;
    for (const Engine engine : {Engine::Sqlite, Engine::Postgres}) {
        if (selection.hasEngine(engine))
            measure(engine, QDir(arguments[1]).absolutePath(), selection, results);
    }
    // Written once, after both engines.
    results.save(arguments[2]);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
