/*
 * Gives tests a station that can print a fixed report. The name `rpbench` ties its parts together:
 * the report that is built, its adjustment window and the layout file written under the station's
 * home all carry it.
 */
#pragma once

#include "driver/paper_tray.h"
#include "framework/screens.h"
#include "platform/whole_file.h"

namespace kevra {

/// A station with the report window `pbench`, whose layout `rpbench` puts each of nine rows on a page of its own.
class ReportBench : public testing::Test {
protected:
    ReportBench()
    {
        // Neither argument is used, so whatever is entered in `lcWanted` the same rows come out,
        // from G1 worth 1000 to G9 worth 9000.
        const auto build = [](Context&, const Row&) {
            Report report{"rpbench"};
            for (int number = 1; number <= 9; ++number)
                report.rows.push_back({{goods::goodno, QString("G%1").arg(number)},
                                       {goods::goodname, "發電機"},
                                       {numberField("worth"), number * 1000}});
            return report;
        };
        station.registry().add("pbench", ReportForm{"測試報表", getkey("條件", textField("lcWanted")), build});
        station.registry().add("scr_pbench", printAdjustment("調整處理視窗", "rpbench"));
        write("rpt/rpbench.rpt", "margins 10\n"
                                 "group goodno | newpage\n"
                                 "pagehead 12\n"
                                 "  text 0 0 60 8 | 品項表\n"
                                 "detail 10\n"
                                 "  text 0 0 30 6 | {goodno}\n");
    }

    QString path(const QString& name) { return station.context().home.path(name); }
    void write(const QString& name, const QString& text) { writeWholeFile(path(name), text.toUtf8()); }
    QString read(const QString& name) { return QString::fromUtf8(readWholeFile(path(name))); }

    static void closeByFrame(Window window)
    {
        // Inside the lambda `window` is the screen, not the driver's handle.
        act([&window = window.screen()] { window.close(); });
    }

    // The order matters: the station is built on the database and the tray on the station, and
    // they are destroyed in reverse.
    ScratchDatabase scratch{Engine::Sqlite};
    Station station{scratch};
    PaperTray tray{station};
};

} // namespace kevra
