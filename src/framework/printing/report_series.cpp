#include "framework/printing/report_series.h"

#include <QApplication>
#include <QKeyEvent>

namespace kevra {

namespace {

/// While it lives, notices F4 in any window, the preview of a report included.
class StopKey : public QObject {
public:
    StopKey() { qApp->installEventFilter(this); }

    /// Looks through the input that is waiting, and drops it.
    bool wasPressed()
    {
        const QScopedValueRollback dropping(m_dropsInput, true);
        QCoreApplication::processEvents();
        return m_wasPressed;
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4)
            m_wasPressed = true;
        if (!m_dropsInput
            || !(event->isInputEvent() || event->type() == QEvent::Shortcut || event->type() == QEvent::Close))
            return false;
        event->ignore();
        return true;
    }

    bool m_dropsInput = false;
    bool m_wasPressed = false;
};

ReportForm firstOf(const ReportSeries& series)
{
    const auto build = [series](Context& context, const Row& criteria) {
        return series.build(context, criteria, series.subjects(context.db(), criteria).front());
    };
    return {.title = series.title, .criteria = series.criteria, .build = build, .emptyMessage = ""};
}

} // namespace

ReportSeriesScreen::ReportSeriesScreen(const Opening& opening, const ReportSeries& series)
    : ReportScreen(opening, firstOf(series)), m_series(series)
{
}

void ReportSeriesScreen::output(Output to, PageRange pages)
{
    const Row criteria = record();
    StopKey stopKey;
    for (const Row& subject : m_series.subjects(db(), criteria)) {
        const Report report = m_series.build(context(), criteria, subject);
        if (stopKey.wasPressed())
            return;
        xReport2(*this, to, report, pages);
    }
}

} // namespace kevra
