#pragma once

#include "framework/printing/report_screen.h"

namespace kevra {

/// A report window that spares the work for `criterion::allColumns` when it prints a shipped layout.
class TotalsScreen : public ReportScreen {
public:
    TotalsScreen(const Opening& opening, const ReportForm& form, QStringList layouts);

private:
    void output(Output to, PageRange pages) override;
    bool hasOwnLayout();

    QStringList m_layouts;
};

} // namespace kevra
