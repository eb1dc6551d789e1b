/*
 * Runs a whole series of statements from one report window. The base window is built around the
 * first customer's statement, while output reads the customers for the criteria on screen and
 * sends a new report for each. Between two statements, an event filter on the application tells
 * whether the run goes on.
 */
#include "receivables/screens/statement_screen.h"

#include <QApplication>
#include <QKeyEvent>

namespace kevra {

namespace {

/// While it lives, notices F4 in any window, the preview of a statement included.
class StopKey : public QObject {
public:
    StopKey() { qApp->installEventFilter(this); }

    /// Looks through the input that is waiting, and drops it.
    bool wasPressed()
    {
        // The flag holds only while the waiting events run, so that a key or click made during a
        // statement cannot act on a window in the middle of the loop.
        const QScopedValueRollback dropping(m_dropsInput, true);
        QCoreApplication::processEvents();
        return m_wasPressed;
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Tested before the input is dropped, so F4 counts during a preview as well as between
        // statements.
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

ReportForm firstStatement(const Statements& statements)
{
    const auto build = [statements](Context& context, const Row& criteria) {
        return statements.statement(context, criteria, statements.customers(context.db(), criteria).front());
    };
    return {.title = statements.title, .criteria = statements.criteria, .build = build, .emptyMessage = ""};
}

} // namespace

StatementScreen::StatementScreen(const Opening& opening, const Statements& statements)
    : ReportScreen(opening, firstStatement(statements)), m_statements(statements)
{
}

void StatementScreen::output(Output to, PageRange pages)
{
    const Row criteria = record();
    StopKey stopKey;
    for (const Row& customer : m_statements.customers(db(), criteria)) {
        if (stopKey.wasPressed())
            return;
        xReport2(*this, to, m_statements.statement(context(), criteria, customer), pages);
    }
}

} // namespace kevra
