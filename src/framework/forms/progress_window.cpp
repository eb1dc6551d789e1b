#include "framework/forms/progress_window.h"

#include "framework/forms/screen.h"

#include <QtWidgets>

namespace kevra {

namespace {

/// Often enough for the bar to move smoothly and 停止 to answer at once, seldom enough to cost the work nothing.
constexpr qint64 PaintMilliseconds = 50;

} // namespace

std::unique_ptr<QProgressDialog> stoppableProgress(Screen& screen, int most)
{
    auto dialog =
        std::make_unique<QProgressDialog>(&screen, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setWindowTitle(screen.windowTitle());
    dialog->setCancelButtonText(screen.localized("停止", "Stop"));
    dialog->setRange(0, most);
    dialog->setMinimumDuration(0);
    return dialog;
}

ProgressWindow::ProgressWindow(Screen& screen, const QString& stopped)
    : m_screen(screen), m_dialog(stoppableProgress(screen, 100)), m_stopped(stopped)
{
    screen.db().onUndoing([this] { showUndoing(); });
    // Between two steps of the work, one statement may take long; the window answers after each.
    screen.db().onEachStatement([this] { answer(); });
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    // Nothing else may be touched while the work holds its transaction.
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setValue(0);
    m_dialog->show();
    QCoreApplication::processEvents();
    m_sincePainted.start();
}

ProgressWindow::~ProgressWindow()
{
    m_screen.db().onUndoing({});
    m_screen.db().onEachStatement({});
}

Progress ProgressWindow::progress()
{
    return [this](int done, int total) { show(done, total); };
}

void ProgressWindow::show(int done, int total)
{
    if (total > 0)
        m_dialog->setValue(int(qint64(done) * 100 / total));
    answer();
}

void ProgressWindow::answer()
{
    if (m_sincePainted.elapsed() >= PaintMilliseconds) {
        // User input too, or 停止 could not be pressed; the window's modality keeps it to this window.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_sincePainted.restart();
    }
    if (m_dialog->wasCanceled())
        throw Refusal(m_stopped);
}

void ProgressWindow::showUndoing()
{
    m_dialog->setLabelText(
        m_screen.localized("正在復原已寫入的資料,請稍候…", "Undoing what was written, please wait…"));
    // Nothing stops an undoing.
    m_dialog->setCancelButton(nullptr);
    // 停止 hid the window as it was pressed; the undoing it asked for is told all the same.
    m_dialog->show();
    m_dialog->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace kevra
