#pragma once

#include "framework/forms/screen.h"
#include "framework/printing/report_output.h"

namespace kevra {

/// A report window: criteria above the print bar.
struct ReportForm {
    using Window = class ReportScreen;

    QString title;
    Item criteria;
    /// Is given the criteria, which the layout also sees as named values. May throw Refusal.
    std::function<Report(Context&, const Row&)> build;
    /// Without the buttons that convert and export, as for labels.
    bool onlyPrints = false;
    /// Shown in place of a report without rows; empty lets such a report through.
    QString emptyMessage = "無資料";
    /// A report without rows is neither put out nor remarked on.
    bool isSilentWhenEmpty = false;
};

class ReportScreen : public Screen {
public:
    ReportScreen(const Opening& opening, ReportForm form);

    /// For the criteria as they stand. Throws Refusal when there is nothing to print.
    Report report();

protected:
    /// What every output button does.
    virtual void output(Output to, PageRange pages);
    void closeRequested() override;

private:
    Item printBar();

    ReportForm m_form;
};

/// For the print window of a document: a criterion that starts as the number that the window was opened with.
Value openedKey(Screen& screen);

} // namespace kevra
