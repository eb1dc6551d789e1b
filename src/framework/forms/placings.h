#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QRect>

#include <deque>
#include <functional>

class QWindow;

namespace kevra {

/// The places the program gave a window of its own, and whether the window manager has answered the latest. A window
/// manager answers each placing in turn and in its own time: on the way to a first showing it passes through places
/// of its own, and on a loaded machine it may say that the window stands at an earlier place after the program has
/// given it the next. Neither is the user's doing.
class Placings : public QObject {
public:
    /// The program placed or sized the window so.
    void give(QRect place);
    /// Hears from now on what the window system says of where the window stands.
    void listenTo(QWindow* window);
    /// The place last given; empty and at the corner before the first.
    QRect latest() const { return m_given.empty() ? QRect() : m_given.back(); }
    /// Whether a window that stands there was put there by someone other than the program, as only the user does.
    bool isElsewhere(QRect place) const;
    /// Whether the program gave the window that place at some time.
    bool wasGiven(QRect place) const;

    /// Called, once the event is through, when the window system says that the window stands at an earlier place
    /// of the program's: the window manager is answering late, or never heard of the latest. Qt asks nothing for a
    /// place that it has heard the window stands at already, though answers to earlier placings may still be on their
    /// way, so the program asks again for the latest.
    std::function<void()> askAgain;

protected:
    bool eventFilter(QObject*, QEvent* event) override;

private:
    std::deque<QRect> m_given;
    /// Where the window system last said the window stands, a side at a time.
    QRect m_told;
    QDeadlineTimer m_unanswered;
};

} // namespace kevra
