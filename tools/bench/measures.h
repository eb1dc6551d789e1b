#pragma once

#include "driver/station.h"

#include <QElapsedTimer>

class QSqlQuery;

namespace kevra {

/// Names and values, in the order measured.
using Measures = std::vector<std::pair<QString, double>>;

inline double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

inline double median(int rounds, const std::function<double()>& measure)
{
    std::vector<double> values(rounds);
    std::ranges::generate(values, measure);
    std::ranges::sort(values);
    return values[rounds / 2];
}

/// One step timed on the small and on the large company.
struct Pair {
    double small = 0;
    double large = 0;
    /// Of large ÷ small, each round's.
    double ratio = 0;
};
using PairedMeasures = std::vector<std::pair<QString, Pair>>;

/// Times the two sizes in turns, each right after the other and never twice running, so that a machine busier at one
/// moment than at another weighs on both alike: two sizes timed at different moments gave ratios apart by more than
/// their limit. A size timed right after itself found the caches holding its own work and was some 7% quicker, so
/// rounds begun by one size or by the other gave ratios 0.14 apart. A round's time of a size is the least of its
/// repeats, which a step that met the machine busy elsewhere, at twice its time or more, does not reach; the ratio is
/// the middle one of the rounds'. One untimed turn of each goes first, as the first touches load what the rest find.
inline Pair inTurns(int rounds, const std::function<double()>& small, const std::function<double()>& large)
{
    constexpr int Repeats = 3;
    small();
    large();
    std::vector<double> smalls;
    std::vector<double> larges;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        double smallTime = std::numeric_limits<double>::max();
        double largeTime = std::numeric_limits<double>::max();
        for (int repeat = 0; repeat < Repeats; ++repeat) {
            smallTime = std::min(smallTime, small());
            largeTime = std::min(largeTime, large());
        }
        smalls.push_back(smallTime);
        larges.push_back(largeTime);
        ratios.push_back(largeTime / smallTime);
    }
    const auto middle = [](std::vector<double>& values) {
        std::ranges::sort(values);
        return values[values.size() / 2];
    };
    return {middle(smalls), middle(larges), middle(ratios)};
}

/// Makes the station's main window the active one, as a clerk's is while he works in it. A step that did it inside
/// its time paid the switch from the other station's window, some milliseconds: the one second in a round paid it,
/// and the ratios of the rounds fell apart into two heaps, with the median on the edge between them.
inline void bringForward(Station& station)
{
    act([&station] { station.mainWindow().activateWindow(); });
}

/// The small and the large company, each on a station of its own.
struct Stations {
    Station& small;
    Station& large;
};

/// Runs the prepared statement through Qt's driver alone and reads every value it answers. Throws on a failure.
void runFetchingAll(QSqlQuery& query);

/// Milliseconds from a key press until the window is painted and waits again.
PairedMeasures screenTimes(Stations stations);
/// The cashier's touches, with a serial invoice printer and two receipt printers on pseudo-terminals.
PairedMeasures cashierTimes(Stations stations);
/// In megabytes.
double memoryWithTenScreens(Workspace& workspace);
/// End in the issue pick list, against the opening that shows its first page.
double issueListEnd(Station& station);

// Each against the least that the same work could take.
double postingOverhead(Station& station);
double pdfOverhead(Station& station);
double chequeBatchOverhead(Station& station);
double countImportOverhead(Station& station);
double serialImportOverhead(Station& station);
double cashBookOverhead(Station& station);
/// A million-row serial workbook and count file, each imported in a process of its own: its seconds, the seconds
/// of its statements issued bare, their ratio and its peak memory.
Measures importTimes(Engine engine, const QString& dataFolder);
/// The child process of importTimes(); prints its figures.
int runImport(const QString& kind, const QString& engine, const QString& path);
/// Milliseconds to match one caller against every customer's numbers.
double callPollTick(Station& station);
/// Also the milliseconds to each report's first page. Of those reports only, if any are named.
std::pair<Measures, Measures> statisticsOverheads(Station& station, const QStringList& only = {});
/// The same of the stock reports.
std::pair<Measures, Measures> stockOverheads(Station& station, const QStringList& only = {});

} // namespace kevra
