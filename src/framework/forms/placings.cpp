#include "framework/forms/placings.h"

#include <QMoveEvent>
#include <QResizeEvent>
#include <QWindow>

#include <algorithm>

namespace kevra {

namespace {

/// A window manager's answers lag a few placings behind at most.
constexpr size_t Remembered = 16;
/// One that puts a window elsewhere than it was asked never says the place asked for, so its answer is awaited no
/// longer than this.
constexpr std::chrono::seconds AnswerPatience{5};

} // namespace

void Placings::give(QRect place)
{
    if (place == latest())
        return;
    m_given.push_back(place);
    if (m_given.size() > Remembered)
        m_given.pop_front();
    // Where the window system said it stands already, Qt asks nothing and hears nothing more: with no answer to an
    // earlier placing still on its way, the place is answered.
    const bool awaiting = !m_unanswered.hasExpired();
    if (place == m_told && !awaiting)
        m_unanswered = QDeadlineTimer();
    else
        m_unanswered.setRemainingTime(AnswerPatience);
}

void Placings::listenTo(QWindow* window)
{
    if (!window)
        return;
    m_told = window->geometry();
    window->installEventFilter(this);
}

bool Placings::isElsewhere(QRect place) const
{
    return m_unanswered.hasExpired() && !wasGiven(place);
}

bool Placings::wasGiven(QRect place) const
{
    return std::ranges::find(m_given, place) != m_given.end();
}

bool Placings::eventFilter(QObject*, QEvent* event)
{
    // Each answer comes as a resize, a move or both, which carry what it says: the window's own geometry may already
    // hold a later answer.
    if (event->spontaneous() && event->type() == QEvent::Resize)
        m_told.setSize(static_cast<QResizeEvent*>(event)->size());
    else if (event->spontaneous() && event->type() == QEvent::Move)
        m_told.moveTopLeft(static_cast<QMoveEvent*>(event)->pos());
    else
        return false;
    if (m_told == latest())
        m_unanswered = QDeadlineTimer();
    else if (wasGiven(m_told) && askAgain)
        QMetaObject::invokeMethod(
            this, [this] { askAgain(); }, Qt::QueuedConnection);
    return false;
}

} // namespace kevra
