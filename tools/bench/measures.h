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

/// Runs the prepared statement through Qt's driver alone and reads every value it answers. Throws on a failure.
void runFetchingAll(QSqlQuery& query);

/// Milliseconds from a key press until the window is painted and waits again.
Measures screenTimes(Station& station);
/// The cashier's touches, with a serial invoice printer and two receipt printers on pseudo-terminals.
Measures cashierTimes(Station& station);
/// In megabytes.
double memoryWithTenScreens(Workspace& workspace);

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
