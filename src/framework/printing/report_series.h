#pragma once

#include "framework/printing/report_screen.h"

namespace kevra {

/// A report window that sends one report after the other, such as a statement for each customer. F4 stops it between
/// two, in whichever window it is pressed.
struct ReportSeries {
    using Window = class ReportSeriesScreen;

    QString title;
    Item criteria;
    /// One row for each report. Throws Refusal when there are none.
    std::function<Rows(Database&, const Row& criteria)> subjects;
    std::function<Report(Context&, const Row& criteria, const Row& subject)> build;
};

class ReportSeriesScreen : public ReportScreen {
public:
    ReportSeriesScreen(const Opening& opening, const ReportSeries& series);

private:
    void output(Output to, PageRange pages) override;

    ReportSeries m_series;
};

} // namespace kevra
