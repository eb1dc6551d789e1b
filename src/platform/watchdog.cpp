/*
 * A second thread interrupts the engine whenever a full limit passes without a sign of life, which
 * the timer gives only while an event loop nested deeper than at construction runs.
 */
#include "platform/watchdog.h"

#include <QJSEngine>
#include <QThread>

namespace kevra {

Watchdog::Watchdog(QJSEngine& engine, std::chrono::milliseconds limit) : m_engine(engine)
{
    m_pulse.callOnTimeout([this, level = QThread::currentThread()->loopLevel()] {
        if (QThread::currentThread()->loopLevel() > level)
            m_signsOfLife.release();
    });
    m_pulse.start(limit / 10);

    m_thread = std::jthread([this, limit](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            if (!m_signsOfLife.tryAcquire(1, int(limit.count())))
                m_engine.setInterrupted(true);
        }
    });
}

Watchdog::~Watchdog()
{
    // Stop is requested before the release wakes the thread, and the join precedes clearing the
    // flag, so the thread cannot set it again.
    m_thread.request_stop();
    m_signsOfLife.release();
    m_thread.join();
    m_engine.setInterrupted(false);
}

} // namespace kevra
