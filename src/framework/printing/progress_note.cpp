#include "framework/printing/progress_note.h"

namespace kevra {

namespace {

constexpr int MillisecondsBetweenUpdates = 120;

} // namespace

ProgressNote::ProgressNote(const Messages& window, QString text) : m_window(window), m_text(std::move(text))
{
    m_window.status(m_text);
    m_sinceShown.start();
}

Progress ProgressNote::progress()
{
    return [this](int done, int total) {
        if (!m_sinceShown.hasExpired(MillisecondsBetweenUpdates))
            return;
        m_window.status(QString("%1  %2 / %3").arg(m_text).arg(done).arg(total));
        m_sinceShown.restart();
    };
}

QString compilingText(const Messages& window)
{
    return window.localized("報表資料整理中,請稍後!....", "Report data compilation, please wait!....");
}

} // namespace kevra
